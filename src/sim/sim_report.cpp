/*
 * Writes simulation results as plain text, a Markdown table, CSV and JSON. Text and table work
 * from finished ProfileRuns, CSV rows from one SimResult at a time, and the JSON from both: single
 * runs first, then the profile's summary. The JSON is written in pieces that leave brackets open,
 * so the calls must come in order: start, then for each profile its start, its runs and its end,
 * and last the end. Days in a SimResult count from 0 and get 1 added here, while those in a
 * ProfileRuns distribution already count from 1.
 */
#include "sim/sim_report.h"

#include <algorithm>
#include <numeric>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "model/wf_kinds.h"
#include "rules/wallet.h"
#include "texts/texts.h"

namespace {

// A JSON string of a text; a byte that is not UTF-8 (a profile file may hold one) becomes U+FFFD,
// so that the report stays valid JSON.
std::string jsonText(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string csvText(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        // A quote inside is doubled, so a"b is written as "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string fixed(double value, int decimals) { return engine::formatText("%.*f", decimals, value); }

// In the chosen language, as the player would read it.
std::string kindName(int kind) { return Texts::kindName(kind); }

std::string share(std::int64_t part, std::int64_t whole) {
    // 2 of 3 gives 67%; a dash stands for a share of nothing, where the division has no result.
    return whole > 0 ? fixed(100.0 * static_cast<double>(part) / static_cast<double>(whole), 0) + "%" : "-";
}

// Kinds rarest first: the lowest chance per spawn, then found by the fewest seeds. The rotten
// kind is left out: it never comes by a spawn, only by rot.
std::vector<int> rarestKinds(const ProfileRuns& runs) {
    std::vector<int> kinds;
    for (int kind = 0; kind < WF_Catalogue::kKindCount; ++kind) {
        if (kind != WF_KIND_ROT) kinds.push_back(kind);
    }
    // Kinds equal in both keep their number order, since the sort is stable. A kind that had no
    // chance at any draw has 0 and comes first.
    std::stable_sort(kinds.begin(), kinds.end(), [&runs](int a, int b) {
        if (runs.chancePerSpawn(a) != runs.chancePerSpawn(b)) return runs.chancePerSpawn(a) < runs.chancePerSpawn(b);
        return runs.foundBy(a) < runs.foundBy(b);
    });
    // min keeps resize from growing the list, which would add entries of kind 0.
    kinds.resize(std::min<std::size_t>(kinds.size(), SimReport::kRarestShown));
    return kinds;
}

// "12", or ">30" for a run that never got there.
std::string shortDay(int day, int days) {
    std::string text = day > days ? ">" : "";
    text += std::to_string(std::min(day, days));
    return text;
}

std::string shortDays(const Distribution& days, int lastDay) {
    if (days.count() == 0) return "-";
    // Median first, then the 10% and 90% marks: over 30 days it may read "12 (9 to >30)".
    return shortDay(days.percentile(0.5), lastDay) + " (" + shortDay(days.percentile(0.1), lastDay) + " to " +
           shortDay(days.percentile(0.9), lastDay) + ")";
}

std::string coinLimitText(const ProfileRuns& runs) {
    const Distribution& limit = runs.coinLimitDay();
    if (limit.count() == 0) return "never reached";
    // The percentiles cover only the seeds that reached the limit, so the text ends with how many
    // did. The casts match %lld, as std::int64_t need not be long long.
    return engine::formatText("day %d (10%%: %d, 90%%: %d) in %lld of %lld seeds", limit.percentile(0.5),
                              limit.percentile(0.1), limit.percentile(0.9), static_cast<long long>(limit.count()),
                              static_cast<long long>(runs.seeds()));
}

std::string kindsAtEndText(const ProfileRuns& runs) {
    const Distribution& kinds = runs.kindsAtEnd();
    return engine::formatText("%d of %d (10%%: %d, 90%%: %d)", kinds.percentile(0.5), WF_Catalogue::kKindCount,
                              kinds.percentile(0.1), kinds.percentile(0.9));
}

}  // namespace

// Makes control characters visible: a line feed in a name comes out as \x0A and does not split a
// line or a table row.
std::string SimReport::shownText(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        // char may be signed, and then the UTF-8 bytes from 0x80 up would be negative and count as
        // below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        shown += byte < 0x20 || byte == 0x7f ? engine::formatText("\\x%02X", byte) : std::string(1, c);
    }
    return shown;
}

std::string SimReport::dayText(int day, int days) {
    // Day 12 of 30 gives "day 12"; 31, the value for never, gives "after day 30".
    std::string text = day > days ? "after day " : "day ";
    text += std::to_string(std::min(day, days));
    return text;
}

std::string SimReport::daysText(const Distribution& days, int lastDay) {
    // Without this an empty distribution, whose percentiles are 0, would read as "day 0".
    if (days.count() == 0) return "no runs";
    return dayText(days.percentile(0.5), lastDay) + " (10%: " + dayText(days.percentile(0.1), lastDay) +
           ", 90%: " + dayText(days.percentile(0.9), lastDay) + ")";
}

// Points out settings that came to nothing: a profile meant to buy or to bait that did so in none
// of its seeds. A single seed that did is enough for no warning.
std::vector<std::string> SimReport::warnings(const ProfileRuns& runs) {
    const PlayerProfile& profile = runs.profile();
    const std::string name = "profile " + shownText(profile.name) + ": ";
    const std::string inNone = engine::formatText(" in any of its %lld runs", static_cast<long long>(runs.seeds()));
    std::vector<std::string> found;
    if (profile.buying != PlayerProfile::Buying::Nothing && runs.seedsThatBought() == 0) {
        found.push_back(name + "never bought an item: it never had the coins for the one it wanted" + inNone);
    }
    if (profile.bait != PlayerProfile::BaitUse::Never && runs.seedsThatBaited() == 0) {
        // Checked before the coins: a player still waiting for the shop never wanted bait, so a
        // lack of coins would be the wrong reason.
        if (runs.seedsThatWantedBait() == 0 && profile.baitOnlyFurnished) {
            found.push_back(name + "never used bait: \"bait-when furnished\" waits for the shop to be bought out, "
                                   "which its buying never did" + inNone);
        } else if (runs.seedsThatCouldPayBait() == 0) {
            found.push_back(name + "never used bait: it never had the coins for one when it wanted one" + inNone);
        }
    }
    return found;
}

void SimReport::writeText(const std::vector<ProfileRuns>& all, std::ostream& out) {
    for (const ProfileRuns& runs : all) {
        const int days = runs.days();
        out << "profile " << shownText(runs.profile().name) << ": " << shownText(runs.profile().about) << "\n";
        out << "  means over " << runs.seeds() << " seed" << (runs.seeds() == 1 ? "" : "s") << "\n";
        out << "  day     coins    earned  on items   on bait    caught  kinds  items owned  placed  bait hours\n";
        for (int day = 0; day < days; ++day) {
            // Takes a pointer to member, so one call form serves all nine columns of means in the
            // day's line.
            const auto mean = [&runs, day](double DayTotals::*value) { return runs.mean(value, day); };
            out << engine::formatText("  %3d %9.1f %9.1f %9.1f %9.1f %9.1f %6.1f %12.1f %7.1f %11.1f\n", day + 1,
                                      mean(&DayTotals::coins), mean(&DayTotals::earned), mean(&DayTotals::spentOnItems),
                                      mean(&DayTotals::spentOnBait), mean(&DayTotals::caught),
                                      mean(&DayTotals::kindsFound), mean(&DayTotals::itemsOwned),
                                      mean(&DayTotals::itemsPlaced), mean(&DayTotals::baitSeconds) / 3600.0);
        }
        // At least 1, so that a profile without runs prints zeros instead of dividing by zero.
        const double seeds = static_cast<double>(std::max<std::int64_t>(runs.seeds(), 1));
        out << "  picture book complete: " << daysText(runs.bookComplete(), days) << ", over the seeds\n";
        out << "  all kinds outside the seasons: " << daysText(runs.everyMonthComplete(), days) << "\n";
        out << "  kinds found by day " << days << ": " << kindsAtEndText(runs) << "\n";
        // Both totals run over all seeds: 900 visits in 10 seeds of 30 days make 900 / 10 / 30 =
        // 3.0 visits a day.
        out << "  coins per visit: "
            << fixed(runs.visits() > 0 ? static_cast<double>(runs.earned()) / static_cast<double>(runs.visits()) : 0.0, 1)
            << " (" << fixed(static_cast<double>(runs.visits()) / seeds / std::max(days, 1), 1) << " visits a day)\n";
        out << "  coins earned a day until the coin limit (" << Wallet::kMaxCoin
            << "): " << fixed(runs.earnedPerDayBeforeLimit(), 1) << "; the limit reached: " << coinLimitText(runs);
        out << (runs.coinLimitDay().count() > 0 ? ", and nothing earned after it\n" : "\n");
        for (int kind = 0; kind < ProfileRuns::kBaitKinds; ++kind) {
            // A bait is left out only when it was neither used nor paired; one that was paired but
            // unused still shows its differences.
            if (runs.baitsUsed(kind) == 0 && runs.withoutBait(kind).pairs == 0) continue;
            out << "  bait " << kBaitNames[kind] << ": used " << fixed(static_cast<double>(runs.baitsUsed(kind)) / seeds, 1)
                << " times, " << fixed(static_cast<double>(runs.spentOnBait(kind)) / seeds, 1) << " coins (a seed)";
            const BaitPairing& pairing = runs.withoutBait(kind);
            if (pairing.pairs > 0) {
                const double pairs = static_cast<double>(pairing.pairs);
                // The sign is always printed: +12.5 means that the seeds ended with 12.5 more
                // coins on average with the bait than without.
                out << "; against the same seeds without it: coins at the end "
                    << engine::formatText("%+.1f", static_cast<double>(pairing.coins) / pairs) << ", earned "
                    << engine::formatText("%+.1f", static_cast<double>(pairing.earned) / pairs) << ", kinds found "
                    << engine::formatText("%+.2f", static_cast<double>(pairing.kinds) / pairs);
            }
            out << "\n";
        }
        out << "  rarest kinds (chance per spawn, spawned a seed, seeds that found it, median first day):\n";
        for (const int kind : rarestKinds(runs)) {
            out << "    " << kindName(kind) << ": " << engine::formatText("%.3f%%", 100.0 * runs.chancePerSpawn(kind))
                << ", " << fixed(static_cast<double>(runs.spawned(kind)) / seeds, 2) << ", "
                << share(runs.foundBy(kind), runs.seeds());
            // firstSeen is empty for a kind no seed found, and its percentile would then print day
            // 0.
            if (runs.foundBy(kind) > 0) out << ", day " << runs.firstSeen(kind).percentile(0.5);
            out << "\n";
        }
        out << "  every kind (seeds that found it, median first day):";
        for (int kind = 0; kind < WF_Catalogue::kKindCount; ++kind) {
            // Four kinds to a line: kinds 0, 4, 8 and so on start a new one. The rotten kind is
            // listed here too, unlike among the rarest.
            out << (kind % 4 == 0 ? "\n    " : "; ") << kindName(kind) << " " << share(runs.foundBy(kind), runs.seeds());
            if (runs.foundBy(kind) > 0) out << " day " << runs.firstSeen(kind).percentile(0.5);
        }
        out << "\n\n";
    }
}

// Writes one row per profile. The heading takes its day count from the first profile, and the rows
// judge "never" by that same count, so all profiles need the same number of days.
void SimReport::writeSummaryTable(const std::vector<ProfileRuns>& all, std::ostream& out) {
    const int days = all.empty() ? 0 : all.front().days();
    out << "| profile | picture book complete (day: median, 10% to 90%) | kinds outside the seasons (day) | kinds by day "
        << days << " (of " << WF_Catalogue::kKindCount
        << ") | coins a day until the limit | coin limit reached (day) | spent on items, on bait (a seed) | "
           "rarest kinds (chance per spawn, seeds that found it) |\n";
    // Eight columns, the same in the heading, this line and the rows; a new column has to go into
    // all three.
    out << "| --- | --- | --- | --- | --- | --- | --- | --- |\n";
    for (const ProfileRuns& runs : all) {
        double items = 0.0;
        double bait = 0.0;
        for (int day = 0; day < runs.days(); ++day) {
            // Each mean is one day's spending a seed, so their sum is a seed's spending over the
            // whole run: days of 10 and 20 coins give 30.
            items += runs.mean(&DayTotals::spentOnItems, day);
            bait += runs.mean(&DayTotals::spentOnBait, day);
        }
        // The table has room for the rarest five.
        std::string rarest;
        const std::vector<int> kinds = rarestKinds(runs);
        for (std::size_t r = 0; r < kinds.size() && r < 5; ++r) {
            rarest += (r ? ", " : "") + kindName(kinds[r]) +
                      engine::formatText(" (%.3f%%, ", 100.0 * runs.chancePerSpawn(kinds[r])) +
                      share(runs.foundBy(kinds[r]), runs.seeds()) + ")";
        }
        const Distribution& atEnd = runs.kindsAtEnd();
        // The limit's days are given only when more than half the seeds reached it, since the
        // distribution holds just those: of 30 seeds, 16 will do and 15 read "not reached".
        out << "| " << shownText(runs.profile().name) << " | " << shortDays(runs.bookComplete(), days) << " | "
            << shortDays(runs.everyMonthComplete(), days) << " | " << atEnd.percentile(0.5) << " ("
            << atEnd.percentile(0.1) << " to " << atEnd.percentile(0.9) << ") | "
            << fixed(runs.earnedPerDayBeforeLimit(), 0) << " | "
            << (runs.coinLimitDay().count() * 2 > runs.seeds() ? shortDays(runs.coinLimitDay(), days)
                                                              : std::string("not reached"))
            << " | " << fixed(items, 0) << ", " << fixed(bait, 0) << " | " << rarest << " |\n";
    }
}

// The columns are in the order writeCsvRows writes them: 14 fixed ones, then one per kind.
void SimReport::writeCsvHeader(std::ostream& out) {
    out << "profile,seed,day,coins,earned,visits,kinds_found,caught,spent_on_items,spent_on_bait,items_owned,"
           "items_placed,bait_minutes,at_coin_limit";
    for (int kind = 0; kind < WF_Catalogue::kKindCount; ++kind) out << ",caught_" << kind;
    out << "\n";
}

void SimReport::writeCsvRows(const PlayerProfile& profile, std::uint32_t seed, const SimResult& result,
                             std::ostream& out) {
    // shownText goes first: it turns line breaks into visible text, so a row stays on one line,
    // and csvText then sees to commas and quotes.
    const std::string name = csvText(shownText(profile.name));
    for (const DayRecord& day : result.days) {
        out << name << ',' << seed << ',' << day.day + 1 << ',' << day.coins << ',' << day.earned << ',' << day.visits
            << ',' << day.kindsFound << ',' << std::accumulate(day.caught.begin(), day.caught.end(), 0) << ','
            << day.spentOnItems << ',' << day.spentOnBait << ',' << day.itemsOwned << ',' << day.itemsPlaced << ','
            << day.baitSeconds / 60 << ',' << (day.coins >= Wallet::kMaxCoin ? 1 : 0);
        for (const int caught : day.caught) out << ',' << caught;
        out << "\n";
    }
}

// Leaves the object and its "profiles" list open for writeJsonEnd to close.
void SimReport::writeJsonStart(int days, std::ostream& out) { out << "{\"days\": " << days << ", \"profiles\": ["; }

void SimReport::writeJsonProfileStart(const PlayerProfile& profile, bool first, std::ostream& out) {
    // The separator comes before an element, so the caller has to know which is first but not
    // which is last.
    out << (first ? "\n" : ",\n") << "  {\"name\": " << jsonText(profile.name) << ", \"about\": " << jsonText(profile.about)
        << ",\n   \"runs\": [";
}

void SimReport::writeJsonRun(std::uint32_t seed, const SimResult& result, bool first, std::ostream& out) {
    out << (first ? "\n" : ",\n") << "    {\"seed\": " << seed << ", \"visits\": " << result.visits
        << ", \"earned\": " << result.earned << ", \"coin_limit_day\": "
        << (result.coinLimitDay < 0 ? std::string("null") : std::to_string(result.coinLimitDay + 1))
        << ", \"first_seen_day\": [";
    // The position in the list is the kind, so a kind never seen keeps its place as null; day
    // index 0 is written as 1.
    for (std::size_t k = 0; k < result.firstSeenDay.size(); ++k) {
        const int day = result.firstSeenDay[k];
        out << (k ? ", " : "") << (day < 0 ? std::string("null") : std::to_string(day + 1));
    }
    out << "],\n     \"days\": [";
    for (std::size_t d = 0; d < result.days.size(); ++d) {
        const DayRecord& day = result.days[d];
        out << (d ? ", " : "") << "{\"day\": " << day.day + 1 << ", \"coins\": " << day.coins
            << ", \"earned\": " << day.earned << ", \"visits\": " << day.visits << ", \"kinds_found\": " << day.kindsFound
            << ", \"spent_on_items\": " << day.spentOnItems << ", \"spent_on_bait\": " << day.spentOnBait
            << ", \"items_owned\": " << day.itemsOwned << ", \"items_placed\": " << day.itemsPlaced
            << ", \"bait_minutes\": " << day.baitSeconds / 60 << ", \"caught\": [";
        for (std::size_t k = 0; k < day.caught.size(); ++k) out << (k ? ", " : "") << day.caught[k];
        out << "]}";
    }
    out << "]}";
}

// Closes the "runs" list, adds the summary and closes the profile, so it must follow the profile's
// last run.
void SimReport::writeJsonProfileEnd(const ProfileRuns& runs, std::ostream& out) {
    const int days = runs.days();
    // A distribution of days: null for a percentile that never got there.
    const auto daysJson = [days](const Distribution& d) {
        const auto one = [days](int day) { return day > days ? std::string("null") : std::to_string(day); };
        // An empty distribution gives 0 for its percentiles; "runs": 0 tells that apart, as real
        // days start at 1.
        return "{\"runs\": " + std::to_string(d.count()) + ", \"median\": " + one(d.percentile(0.5)) +
               ", \"p10\": " + one(d.percentile(0.1)) + ", \"p90\": " + one(d.percentile(0.9)) + "}";
    };
    const Distribution& kinds = runs.kindsAtEnd();
    out << "],\n   \"summary\": {\"seeds\": " << runs.seeds() << ", \"book_complete_day\": " << daysJson(runs.bookComplete())
        << ", \"every_month_kinds_day\": " << daysJson(runs.everyMonthComplete())
        << ", \"kinds_at_end\": {\"median\": " << kinds.percentile(0.5) << ", \"p10\": " << kinds.percentile(0.1)
        << ", \"p90\": " << kinds.percentile(0.9) << "}, \"coins_per_visit\": "
        << fixed(runs.visits() > 0 ? static_cast<double>(runs.earned()) / static_cast<double>(runs.visits()) : 0.0, 2)
        << ", \"earned_a_day_until_coin_limit\": " << fixed(runs.earnedPerDayBeforeLimit(), 2)
        << ", \"coin_limit\": " << Wallet::kMaxCoin << ", \"coin_limit_day\": " << daysJson(runs.coinLimitDay())
        << ",\n    \"bait\": [";
    for (int kind = 0; kind < ProfileRuns::kBaitKinds; ++kind) {
        const BaitPairing& pairing = runs.withoutBait(kind);
        out << (kind ? ", " : "") << "{\"kind\": " << jsonText(kBaitNames[kind]) << ", \"used\": " << runs.baitsUsed(kind)
            << ", \"spent\": " << runs.spentOnBait(kind);
        // These are sums over the pairs, not means as in the text report, and are absent when
        // nothing was paired; dividing by paired_seeds gives the mean.
        if (pairing.pairs > 0) {
            out << ", \"paired_seeds\": " << pairing.pairs << ", \"coins_against_without\": " << pairing.coins
                << ", \"earned_against_without\": " << pairing.earned << ", \"kinds_against_without\": " << pairing.kinds;
        }
        out << "}";
    }
    out << "],\n    \"kinds\": [";
    for (int kind = 0; kind < WF_Catalogue::kKindCount; ++kind) {
        // %.6g keeps six significant digits, so a very small chance does not shrink to 0 as it
        // would with a few fixed decimals.
        out << (kind ? ",\n      " : "\n      ") << "{\"kind\": " << kind << ", \"name\": " << jsonText(kindName(kind))
            << ", \"found_by\": " << runs.foundBy(kind) << ", \"median_first_day\": "
            << (runs.foundBy(kind) > 0 ? std::to_string(runs.firstSeen(kind).percentile(0.5)) : std::string("null"))
            << ", \"chance_per_spawn\": " << engine::formatText("%.6g", runs.chancePerSpawn(kind))
            << ", \"spawned\": " << runs.spawned(kind) << "}";
    }
    out << "],\n    \"rarest\": [";
    const std::vector<int> rarest = rarestKinds(runs);
    for (std::size_t r = 0; r < rarest.size(); ++r) out << (r ? ", " : "") << rarest[r];
    out << "], \"warnings\": [";
    const std::vector<std::string> found = warnings(runs);
    for (std::size_t w = 0; w < found.size(); ++w) out << (w ? ", " : "") << jsonText(found[w]);
    out << "]}}";
}

// Closes the "profiles" list and the object that writeJsonStart opened.
void SimReport::writeJsonEnd(std::ostream& out) { out << "\n]}\n"; }
