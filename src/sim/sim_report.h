#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "sim/tank_simulation.h"

// The runs of one profile over several seeds, and what they say together.
struct ProfileRuns {
    PlayerProfile profile;
    std::vector<std::uint32_t> seeds;
    std::vector<SimResult> results;  // one per seed, in the same order
};

// The day (1 = the first) by which the seeds had found a set of kinds: median and range over
// the seeds that found them all, and how many did.
struct CompletionDays {
    int reached = 0;
    int seeds = 0;
    int median = 0;
    int earliest = 0;
    int latest = 0;

    // "9 (7-12)", or "not within 30 days" when fewer than half the seeds got there.
    std::string describe(int days) const;
};

struct RareKind {
    int kind = 0;
    int foundBy = 0;          // seeds that saw it
    int medianFirstDay = 0;   // 1 = the first day, over the seeds that saw it
};

struct ProfileSummary {
    std::string name;
    CompletionDays book;       // all 61 kinds
    CompletionDays everyMonth; // the 31 kinds that are not seasonal
    // Kinds in the picture book on the last day: the median over the seeds.
    int kindsAtEnd = 0;
    double coinsPerVisit = 0.0;
    double visitsPerDay = 0.0;
    std::vector<RareKind> rarest;  // the rarest five, rarest first
};

class SimReport {
public:
    static constexpr int kRarestShown = 5;

    // A given or stored text as the tool prints it: control characters as \xNN, so that a name
    // read from a file cannot move the cursor or clear the terminal.
    static std::string shownText(const std::string& text);

    static ProfileSummary summarize(const ProfileRuns& runs, int days);

    // Per day the means over the seeds, then the summary.
    static void writeText(const std::vector<ProfileRuns>& all, int days, std::ostream& out);
    // One row per profile, seed and day.
    static void writeCsv(const std::vector<ProfileRuns>& all, std::ostream& out);
    static void writeJson(const std::vector<ProfileRuns>& all, int days, std::ostream& out);
    // The summary as a Markdown table.
    static void writeSummaryTable(const std::vector<ProfileRuns>& all, int days, std::ostream& out);

    // The mean over the seeds of a day's value, for tables and plots.
    static double meanKindsFound(const ProfileRuns& runs, int day);
    static double meanCoins(const ProfileRuns& runs, int day);
};
