#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "sim/profile_runs.h"
#include "sim/tank_simulation.h"

// What the balance simulator prints: the text (per day the means over the seeds, then what the
// runs came to), the summary as a Markdown table, and every run's days as CSV or JSON, written
// as the runs arrive so that nothing waits in memory for the end.
class SimReport {
public:
    static constexpr int kRarestShown = 10;
    static constexpr const char* kBaitNames[ProfileRuns::kBaitKinds] = {"normal", "good", "rare", "super-rare",
                                                                         "ultra-rare"};

    // A given or stored text as the tool prints it: control characters as \xNN, so that a name
    // read from a file cannot move the cursor or clear the terminal.
    static std::string shownText(const std::string& text);

    static void writeText(const std::vector<ProfileRuns>& all, std::ostream& out);
    static void writeSummaryTable(const std::vector<ProfileRuns>& all, std::ostream& out);
    // Rules of a profile that never acted in any run because what they wait for never came.
    static std::vector<std::string> warnings(const ProfileRuns& runs);

    // One CSV row per profile, seed and day.
    static void writeCsvHeader(std::ostream& out);
    static void writeCsvRows(const PlayerProfile& profile, std::uint32_t seed, const SimResult& result,
                             std::ostream& out);

    // The JSON: {"days": N, "profiles": [{"name", "about", "runs": [...], "summary": {...}}, ...]}.
    static void writeJsonStart(int days, std::ostream& out);
    static void writeJsonProfileStart(const PlayerProfile& profile, bool first, std::ostream& out);
    static void writeJsonRun(std::uint32_t seed, const SimResult& result, bool first, std::ostream& out);
    static void writeJsonProfileEnd(const ProfileRuns& runs, std::ostream& out);
    static void writeJsonEnd(std::ostream& out);

    // "day 12", or "after day 30" for a run that never got there.
    static std::string dayText(int day, int days);
    // Median, 10th and 90th percentile of a distribution of days.
    static std::string daysText(const Distribution& days, int lastDay);
};
