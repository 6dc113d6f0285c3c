#include "sim/sim_report.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <ostream>

#include "engine/log.h"

namespace {

constexpr int kEveryMonthKinds = 31;  // kinds 0 to 30; 31 to 60 come only in their months

// The day number (1 = the first) by which a run had seen kinds 0 to count-1, if it had.
std::optional<int> dayAllSeen(const SimResult& result, int count) {
    int last = 0;
    for (int kind = 0; kind < count; ++kind) {
        const int day = result.firstSeenDay[static_cast<std::size_t>(kind)];
        if (day < 0) return std::nullopt;
        last = std::max(last, day);
    }
    return last + 1;
}

int median(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

CompletionDays completion(const ProfileRuns& runs, int count) {
    CompletionDays days;
    days.seeds = static_cast<int>(runs.results.size());
    std::vector<int> reached;
    for (const SimResult& result : runs.results) {
        if (const std::optional<int> day = dayAllSeen(result, count)) reached.push_back(*day);
    }
    days.reached = static_cast<int>(reached.size());
    if (reached.empty()) return days;
    days.median = median(reached);
    days.earliest = *std::min_element(reached.begin(), reached.end());
    days.latest = *std::max_element(reached.begin(), reached.end());
    return days;
}

std::string jsonText(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            quoted += engine::formatText("\\u%04x", static_cast<unsigned>(c));
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string fixed(double value, int decimals) { return engine::formatText("%.*f", decimals, value); }

std::string rarestText(const ProfileSummary& summary, int seeds) {
    std::string text;
    for (const RareKind& rare : summary.rarest) {
        if (!text.empty()) text += ", ";
        text += WF_Catalogue::getKind(rare.kind).name;
        if (rare.foundBy == 0) {
            text += " (never)";
        } else {
            text += engine::formatText(" (%d/%d, day %d)", rare.foundBy, seeds, rare.medianFirstDay);
        }
    }
    return text;
}

}  // namespace

std::string CompletionDays::describe(int days) const {
    if (seeds == 0 || reached * 2 < seeds) return engine::formatText("not within %d %s", days, days == 1 ? "day" : "days");
    std::string text = engine::formatText("%d (%d-%d)", median, earliest, latest);
    if (reached < seeds) text += engine::formatText(", %d of %d seeds", reached, seeds);
    return text;
}

ProfileSummary SimReport::summarize(const ProfileRuns& runs, int days) {
    ProfileSummary summary;
    summary.name = runs.profile.name;
    summary.book = completion(runs, WF_Catalogue::kKindCount);
    summary.everyMonth = completion(runs, kEveryMonthKinds);
    std::vector<int> kindsAtEnd;
    for (const SimResult& result : runs.results) {
        if (!result.days.empty()) kindsAtEnd.push_back(result.days.back().kindsFound);
    }
    if (!kindsAtEnd.empty()) summary.kindsAtEnd = median(kindsAtEnd);
    std::int64_t earned = 0;
    std::int64_t visits = 0;
    for (const SimResult& result : runs.results) {
        earned += result.earned;
        visits += result.visits;
    }
    if (visits > 0) summary.coinsPerVisit = static_cast<double>(earned) / static_cast<double>(visits);
    if (!runs.results.empty() && days > 0) {
        summary.visitsPerDay = static_cast<double>(visits) / static_cast<double>(runs.results.size()) / days;
    }

    std::vector<RareKind> kinds;
    for (int kind = 0; kind < WF_Catalogue::kKindCount; ++kind) {
        RareKind rare;
        rare.kind = kind;
        std::vector<int> firstDays;
        for (const SimResult& result : runs.results) {
            const int day = result.firstSeenDay[static_cast<std::size_t>(kind)];
            if (day >= 0) firstDays.push_back(day + 1);
        }
        rare.foundBy = static_cast<int>(firstDays.size());
        if (!firstDays.empty()) rare.medianFirstDay = median(firstDays);
        kinds.push_back(rare);
    }
    // Rarest first: seen by the fewest seeds, then seen the latest.
    std::stable_sort(kinds.begin(), kinds.end(), [](const RareKind& a, const RareKind& b) {
        if (a.foundBy != b.foundBy) return a.foundBy < b.foundBy;
        return a.medianFirstDay > b.medianFirstDay;
    });
    kinds.resize(std::min<std::size_t>(kinds.size(), kRarestShown));
    summary.rarest = kinds;
    return summary;
}

double SimReport::meanKindsFound(const ProfileRuns& runs, int day) {
    if (runs.results.empty()) return 0.0;
    double sum = 0.0;
    for (const SimResult& result : runs.results) sum += result.days[static_cast<std::size_t>(day)].kindsFound;
    return sum / static_cast<double>(runs.results.size());
}

double SimReport::meanCoins(const ProfileRuns& runs, int day) {
    if (runs.results.empty()) return 0.0;
    double sum = 0.0;
    for (const SimResult& result : runs.results) sum += result.days[static_cast<std::size_t>(day)].coins;
    return sum / static_cast<double>(runs.results.size());
}

void SimReport::writeText(const std::vector<ProfileRuns>& all, int days, std::ostream& out) {
    for (const ProfileRuns& runs : all) {
        const double seeds = static_cast<double>(std::max<std::size_t>(runs.results.size(), 1));
        out << "profile " << runs.profile.name << ": " << runs.profile.about << "\n";
        out << "  means over " << runs.results.size() << " seed" << (runs.results.size() == 1 ? "" : "s") << "\n";
        out << "  day     coins    earned    caught  kinds found\n";
        for (int day = 0; day < days; ++day) {
            double earned = 0.0;
            double caught = 0.0;
            for (const SimResult& result : runs.results) {
                const DayRecord& record = result.days[static_cast<std::size_t>(day)];
                earned += static_cast<double>(record.earned);
                caught += std::accumulate(record.caught.begin(), record.caught.end(), 0);
            }
            char line[128];
            std::snprintf(line, sizeof line, "  %3d %9.1f %9.1f %9.1f %12.1f\n", day + 1, meanCoins(runs, day),
                          earned / seeds, caught / seeds, meanKindsFound(runs, day));
            out << line;
        }
        const ProfileSummary summary = summarize(runs, days);
        out << "  picture book complete on day: " << summary.book.describe(days) << "\n";
        out << "  all kinds outside the seasons on day: " << summary.everyMonth.describe(days) << "\n";
        out << "  kinds found by day " << days << ": " << summary.kindsAtEnd << " of " << WF_Catalogue::kKindCount
            << " (median)\n";
        out << "  coins per visit: " << fixed(summary.coinsPerVisit, 1) << " (" << fixed(summary.visitsPerDay, 1)
            << " visits a day)\n";
        out << "  rarest kinds (seeds that saw them, median first day): "
            << rarestText(summary, static_cast<int>(runs.results.size())) << "\n\n";
    }
}

void SimReport::writeCsv(const std::vector<ProfileRuns>& all, std::ostream& out) {
    out << "profile,seed,day,coins,earned,visits,kinds_found,caught";
    for (int kind = 0; kind < WF_Catalogue::kKindCount; ++kind) out << ",caught_" << kind;
    out << "\n";
    for (const ProfileRuns& runs : all) {
        for (std::size_t i = 0; i < runs.results.size(); ++i) {
            for (const DayRecord& day : runs.results[i].days) {
                out << runs.profile.name << ',' << runs.seeds[i] << ',' << day.day + 1 << ',' << day.coins << ','
                    << day.earned << ',' << day.visits << ',' << day.kindsFound << ','
                    << std::accumulate(day.caught.begin(), day.caught.end(), 0);
                for (const int caught : day.caught) out << ',' << caught;
                out << "\n";
            }
        }
    }
}

void SimReport::writeJson(const std::vector<ProfileRuns>& all, int days, std::ostream& out) {
    const auto completionJson = [days](const CompletionDays& c) {
        std::string text = "{\"reached\": " + std::to_string(c.reached) + ", \"seeds\": " + std::to_string(c.seeds);
        if (c.reached > 0) {
            text += ", \"median\": " + std::to_string(c.median) + ", \"earliest\": " + std::to_string(c.earliest) +
                    ", \"latest\": " + std::to_string(c.latest);
        }
        return text + ", \"text\": " + jsonText(c.describe(days)) + "}";
    };
    out << "{\"days\": " << days << ", \"profiles\": [";
    for (std::size_t p = 0; p < all.size(); ++p) {
        const ProfileRuns& runs = all[p];
        const ProfileSummary summary = summarize(runs, days);
        out << (p ? ",\n" : "\n") << "  {\"name\": " << jsonText(runs.profile.name)
            << ", \"about\": " << jsonText(runs.profile.about) << ",\n   \"summary\": {\"book_complete\": "
            << completionJson(summary.book) << ", \"every_month_kinds\": " << completionJson(summary.everyMonth)
            << ", \"kinds_at_end\": " << summary.kindsAtEnd << ", \"coins_per_visit\": " << fixed(summary.coinsPerVisit, 2)
            << ", \"visits_per_day\": " << fixed(summary.visitsPerDay, 2) << ", \"rarest\": [";
        for (std::size_t r = 0; r < summary.rarest.size(); ++r) {
            const RareKind& rare = summary.rarest[r];
            out << (r ? ", " : "") << "{\"kind\": " << rare.kind
                << ", \"name\": " << jsonText(WF_Catalogue::getKind(rare.kind).name)
                << ", \"found_by\": " << rare.foundBy << ", \"median_first_day\": " << rare.medianFirstDay << "}";
        }
        out << "]},\n   \"runs\": [";
        for (std::size_t i = 0; i < runs.results.size(); ++i) {
            const SimResult& result = runs.results[i];
            out << (i ? ",\n" : "\n") << "    {\"seed\": " << runs.seeds[i] << ", \"visits\": " << result.visits
                << ", \"earned\": " << result.earned << ", \"first_seen_day\": [";
            for (std::size_t k = 0; k < result.firstSeenDay.size(); ++k) {
                const int day = result.firstSeenDay[k];
                out << (k ? ", " : "") << (day < 0 ? std::string("null") : std::to_string(day + 1));
            }
            out << "],\n     \"days\": [";
            for (std::size_t d = 0; d < result.days.size(); ++d) {
                const DayRecord& day = result.days[d];
                out << (d ? ", " : "") << "{\"day\": " << day.day + 1 << ", \"coins\": " << day.coins
                    << ", \"earned\": " << day.earned << ", \"visits\": " << day.visits
                    << ", \"kinds_found\": " << day.kindsFound << ", \"caught\": [";
                for (std::size_t k = 0; k < day.caught.size(); ++k) out << (k ? ", " : "") << day.caught[k];
                out << "]}";
            }
            out << "]}";
        }
        out << "]}";
    }
    out << "\n]}\n";
}

void SimReport::writeSummaryTable(const std::vector<ProfileRuns>& all, int days, std::ostream& out) {
    out << "| profile | picture book complete (day) | kinds outside the seasons complete (day) | kinds by day " << days
        << " (of " << WF_Catalogue::kKindCount << ") | coins per visit | "
           "rarest kinds (seeds that saw them, median first day) |\n";
    out << "| --- | --- | --- | --- | --- | --- |\n";
    for (const ProfileRuns& runs : all) {
        const ProfileSummary summary = summarize(runs, days);
        out << "| " << summary.name << " | " << summary.book.describe(days) << " | "
            << summary.everyMonth.describe(days) << " | " << summary.kindsAtEnd << " | "
            << fixed(summary.coinsPerVisit, 1) << " | "
            << rarestText(summary, static_cast<int>(runs.results.size())) << " |\n";
    }
}
