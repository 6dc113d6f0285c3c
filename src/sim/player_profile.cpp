/*
 * Supplies player profiles, either from a fixed set built in code or read from text. parse starts
 * from default values, splits each line into words and passes them to readSetting, which changes
 * the profile and answers with an empty string or the text of the problem. The small readers
 * return whether they succeeded and leave the value in their last parameter. The limits and
 * defaults are repeated in the messages and in formatHelp, so a change to one has to be made in
 * the others.
 */
#include "sim/player_profile.h"

#include <charconv>
#include <sstream>

namespace {

using Profile = PlayerProfile;

// Three visits a day, at 8:00, 13:00 and 21:00, each up to 20 minutes early or late.
Profile threeVisitsADay(const char* name, const char* about, int visitSeconds) {
    Profile p;
    p.name = name;
    p.about = about;
    // In minutes after midnight, so 13 * 60 = 780 stands for 13:00.
    p.visitTimes = {8 * 60, 13 * 60, 21 * 60};
    p.spreadMinutes = 20;
    p.visitSeconds = visitSeconds;
    return p;
}

// Each block sets only what differs from the field defaults of PlayerProfile or from
// threeVisitsADay. The about texts repeat the numbers in words and have to change with them. Names
// must stay distinct, since findBuiltIn stops at the first match.
std::vector<PlayerProfile> makeBuiltIn() {
    std::vector<PlayerProfile> profiles;
    {
        Profile p = threeVisitsADay(
            "commuter", "three 5-minute visits a day (8:00, 13:00, 21:00 +-20 min), catches everything, buys rare-kind items",
            300);
        p.buying = Profile::Buying::RareFirst;
        profiles.push_back(p);
    }
    {
        Profile p = threeVisitsADay("collector",
                                    "three 10-minute visits a day, leaves one ordinary flea to rot, buys every upgrade "
                                    "cheapest first, then the best affordable bait on arrival",
                                    600);
        p.keepOrdinary = 1;
        p.buying = Profile::Buying::Cheapest;
        p.bait = Profile::BaitUse::Best;
        p.baitTime = Profile::BaitTime::Arrival;
        p.baitOnlyFurnished = true;
        profiles.push_back(p);
    }
    {
        Profile p;
        p.name = "every-6h";
        p.about = "a 3-minute look every 6 hours (+-30 min), kept in the background, best waterweed first, cheapest bait";
        // An interval of 360 minutes in place of fixed times of day.
        p.everyMinutes = 6 * 60;
        p.spreadMinutes = 30;
        p.visitSeconds = 180;
        p.buying = Profile::Buying::WeedFirst;
        p.bait = Profile::BaitUse::Cheapest;
        p.returns = Profile::Return::Foreground;
        profiles.push_back(p);
    }
    {
        Profile p;
        p.name = "once-a-day";
        p.about = "one 15-minute visit at 20:00 (+-60 min), catches everything, buys the cheapest upgrade";
        p.visitTimes = {20 * 60};
        p.spreadMinutes = 60;
        p.visitSeconds = 900;
        p.buying = Profile::Buying::Cheapest;
        profiles.push_back(p);
    }
    {
        Profile p = threeVisitsADay(
            "picky", "three 5-minute visits a day like the commuter, but catches only kinds never caught before", 300);
        p.catching = Profile::Catching::NewKinds;
        p.buying = Profile::Buying::RareFirst;
        profiles.push_back(p);
    }
    return profiles;
}

// The whole word must be a decimal number: "12x" stops short of the end, while an empty word,
// "+12" and a number too big for an int are errors. A minus sign is accepted, so callers check the
// range. After "12x" value already holds 12 although the answer is false, so it must not be used
// then.
bool readInt(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    const auto [rest, problem] = std::from_chars(word.data(), end, value);
    return problem == std::errc() && rest == end;
}

// "90", "90s", "15m", "6h": a span in seconds, at most a day.
bool readSpan(const std::string& word, int& seconds) {
    // back() needs at least one character.
    if (word.empty()) return false;
    int unit = 1;
    std::string digits = word;
    switch (word.back()) {
    case 's': digits.pop_back(); break;
    case 'm': unit = 60; digits.pop_back(); break;
    case 'h': unit = 3600; digits.pop_back(); break;
    // Without a unit the word counts as seconds. A wrong letter such as the d of "2d" stays in
    // digits and makes readInt fail, as does a lone "m", which leaves no digits.
    default: break;
    }
    int count = 0;
    // Dividing the day by the unit keeps the product below from overflowing: the limit is 24 for h
    // and 1440 for m, so "24h" gives 86400 and "25h" is refused.
    if (!readInt(digits, count) || count < 0 || count > 86400 / unit) return false;
    seconds = count * unit;
    return true;
}

// "8:00" or "21:30": minutes after midnight.
bool readClockTime(const std::string& word, int& minutes) {
    const std::size_t colon = word.find(':');
    if (colon == std::string::npos) return false;
    int hours = 0;
    int rest = 0;
    if (!readInt(word.substr(0, colon), hours) || !readInt(word.substr(colon + 1), rest)) return false;
    // The length test asks for exactly two characters after the colon: "8:00" has 4 - 1 = 3 and
    // passes, "8:5" has 3 - 1 = 2 and fails. The hour may have one digit or two.
    if (hours < 0 || hours > 23 || rest < 0 || rest > 59 || word.size() - colon != 3) return false;
    minutes = hours * 60 + rest;
    return true;
}

// Pairs a word of the profile text with the enum value it selects.
template <class Choice>
struct Word {
    const char* text;
    Choice choice;
};

// N is deduced from the table, so a new row needs no count changed. The match is exact, including
// case, and choice keeps its old value when no word fits.
template <class Choice, std::size_t N>
bool readChoice(const std::string& word, const Word<Choice> (&words)[N], Choice& choice) {
    for (const Word<Choice>& candidate : words) {
        if (word == candidate.text) {
            choice = candidate.choice;
            return true;
        }
    }
    return false;
}

const Word<Profile::Catching> kCatching[] = {
    {"everything", Profile::Catching::Everything},
    {"new", Profile::Catching::NewKinds},
    {"nothing", Profile::Catching::Nothing},
};
const Word<Profile::Buying> kBuying[] = {
    {"nothing", Profile::Buying::Nothing},
    {"rare-first", Profile::Buying::RareFirst},
    {"weed-first", Profile::Buying::WeedFirst},
    {"cheapest", Profile::Buying::Cheapest},
};
const Word<Profile::BaitUse> kBait[] = {
    {"never", Profile::BaitUse::Never},
    {"best", Profile::BaitUse::Best},
    {"cheapest", Profile::BaitUse::Cheapest},
};
const Word<Profile::BaitTime> kBaitTimes[] = {
    {"leaving", Profile::BaitTime::Leaving},
    {"arrival", Profile::BaitTime::Arrival},
};
const Word<Profile::Return> kReturns[] = {
    {"restart", Profile::Return::Restart},
    {"foreground", Profile::Return::Foreground},
};

// Splits at any run of white space, so indentation, tabs and the carriage return of a Windows line
// ending leave no trace, and a blank line gives an empty list.
std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// One setting; an empty answer when it was understood.
std::string readSetting(const std::vector<std::string>& words, Profile& profile) {
    // Needs at least one word; parse skips the lines that have none.
    const std::string& key = words[0];
    const auto single = [&words, &key]() -> std::string {
        return words.size() == 2 ? std::string() : "\"" + key + "\" takes one value";
    };
    if (key == "name") {
        // A bare "name" has no words[1] to read; it stores an empty name, and single() then
        // reports the missing value.
        profile.name = words.size() > 1 ? words[1] : std::string();
        return single();
    }
    if (key == "about") {
        profile.about.clear();
        // The words are joined again with one space each, so wider gaps in the text shrink. A bare
        // "about" leaves the description empty.
        for (std::size_t i = 1; i < words.size(); ++i) profile.about += (i > 1 ? " " : "") + words[i];
        return {};
    }
    if (key == "visits" && words.size() >= 2 && words[1] == "at") {
        if (words.size() < 3) return "\"visits at\" needs at least one time such as 8:00";
        // The first two words are "visits" and "at"; the check above ensures that the unsigned
        // subtraction cannot wrap.
        if (words.size() - 2 > PlayerProfile::kMostVisitsADay) {
            return "\"visits at\" takes at most " + std::to_string(PlayerProfile::kMostVisitsADay) +
                   " times a day, as many as \"visits every 10m\" makes";
        }
        // Fixed times and an interval exclude each other, so each form clears the other and the
        // later line wins. Clearing also removes the 12:00 that parse starts with, which would
        // otherwise remain as an extra visit.
        profile.visitTimes.clear();
        profile.everyMinutes = 0;
        for (std::size_t i = 2; i < words.size(); ++i) {
            int minutes = 0;
            if (!readClockTime(words[i], minutes)) return "not a time of day (H:MM): \"" + words[i] + "\"";
            profile.visitTimes.push_back(minutes);
        }
        return {};
    }
    if (key == "visits" && words.size() == 3 && words[1] == "every") {
        int seconds = 0;
        // The lower limit is 600 seconds; the upper one comes from readSpan, which refuses more
        // than a day.
        if (!readSpan(words[2], seconds) || seconds < 600) return "\"visits every\" needs a span of 10m to 24h";
        profile.visitTimes.clear();
        // Whole minutes only: "630s" becomes 10.
        profile.everyMinutes = seconds / 60;
        return {};
    }
    // Catches what fits neither form, such as "visits every" without a span or with two.
    if (key == "visits") return "\"visits\" is followed by \"at H:MM ...\" or \"every SPAN\"";
    // The settings from here on take exactly one value, and this check makes words[1] below valid.
    // It comes before the key is known, so an unknown key with two values is answered with the
    // count, not as unknown.
    std::string problem = single();
    if (!problem.empty()) return problem;
    const std::string& value = words[1];
    int seconds = 0;
    if (key == "spread") {
        if (!readSpan(value, seconds) || seconds > 6 * 3600) return "\"spread\" needs a span of at most 6h";
        // Seconds beyond a full minute are dropped, so "90s" gives 1 and "30s" gives no spread at
        // all.
        profile.spreadMinutes = seconds / 60;
        return {};
    }
    if (key == "length") {
        if (!readSpan(value, seconds) || seconds < 1 || seconds > 8 * 3600) return "\"length\" needs a span of 1s to 8h";
        profile.visitSeconds = seconds;
        return {};
    }
    if (key == "look") {
        if (!readSpan(value, seconds) || seconds < 1 || seconds > 3600) return "\"look\" needs a span of 1s to 1h";
        profile.lookSeconds = seconds;
        return {};
    }
    if (key == "catch") return readChoice(value, kCatching, profile.catching) ? "" : "catch: everything, new or nothing";
    if (key == "buy") {
        return readChoice(value, kBuying, profile.buying) ? "" : "buy: nothing, rare-first, weed-first or cheapest";
    }
    if (key == "bait") return readChoice(value, kBait, profile.bait) ? "" : "bait: never, best or cheapest";
    if (key == "bait-when") {
        if (value != "always" && value != "furnished") return "bait-when: always or furnished";
        profile.baitOnlyFurnished = value == "furnished";
        return {};
    }
    if (key == "keep") {
        // readInt writes straight into the profile, so a refused number such as 31 is left there;
        // that does no harm because parse discards the profile on any problem.
        if (!readInt(value, profile.keepOrdinary) || profile.keepOrdinary < 0 || profile.keepOrdinary > 30) {
            return "\"keep\" needs a number from 0 to 30";
        }
        return {};
    }
    if (key == "bait-at") return readChoice(value, kBaitTimes, profile.baitTime) ? "" : "bait-at: leaving or arrival";
    if (key == "return") return readChoice(value, kReturns, profile.returns) ? "" : "return: restart or foreground";
    return "unknown setting \"" + key + "\"";
}

}  // namespace

const std::vector<PlayerProfile>& PlayerProfiles::builtIn() {
    // Built on the first call and kept until the program ends, so the reference returned here and
    // the pointers from findBuiltIn stay valid.
    static const std::vector<PlayerProfile> profiles = makeBuiltIn();
    return profiles;
}

// The pointer refers into the shared list and must not be deleted; an unknown name gives null.
const PlayerProfile* PlayerProfiles::findBuiltIn(const std::string& name) {
    for (const PlayerProfile& profile : builtIn()) {
        if (profile.name == name) return &profile;
    }
    return nullptr;
}

ProfileReading PlayerProfiles::parse(const std::string& text, const std::string& defaultName) {
    Profile profile;
    profile.name = defaultName;
    profile.about = "read from a file";
    // One visit at 720 minutes, noon, unless a "visits" line replaces it.
    profile.visitTimes = {12 * 60};
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so that the number in a message is
        // the line's place in the text.
        ++number;
        const std::size_t hash = line.find('#');
        // A '#' cuts the line wherever it stands, also inside a name or an about text.
        if (hash != std::string::npos) line.resize(hash);
        const std::vector<std::string> words = wordsOf(line);
        if (words.empty()) continue;
        const std::string problem = readSetting(words, profile);
        // The first problem ends the reading, and the half-filled profile is not returned.
        if (!problem.empty()) return {std::nullopt, "line " + std::to_string(number) + ": " + problem};
    }
    // A "name" line without a value has already failed above, so this is reached when defaultName
    // is empty and no line sets a name.
    if (profile.name.empty()) return {std::nullopt, "the profile has no name"};
    return {profile, {}};
}

// Plain text that nothing checks against the code: the defaults for name and visits are set in
// parse, the others in the fields of PlayerProfile, and the limits in readSetting and readSpan.
const char* PlayerProfiles::formatHelp() {
    return "A profile file has one setting a line ('#' starts a comment); unset ones keep these defaults:\n"
           "  name NAME                   the name in tables and plots (default: the file's name)\n"
           "  about TEXT                  one line on the player\n"
           "  visits at 8:00 13:00 21:00  daily visits (default: at 12:00), or\n"
           "  visits every 6h             a visit every span from midnight (10m to 24h)\n"
           "  spread 20m                  each visit starts up to this much earlier or later (0)\n"
           "  length 5m                   how long a visit lasts (5m); spans take s, m or h\n"
           "  look 2s                     time between two looks that tap the tank (2s)\n"
           "  catch everything|new|nothing              what is tapped (everything)\n"
           "  buy nothing|rare-first|weed-first|cheapest  what is bought before leaving (nothing)\n"
           "  bait never|best|cheapest                  bait when none works (never)\n"
           "  bait-when always|furnished                always, or once the shop has no upgrade left\n"
           "  keep N                                    ordinary water fleas left uncaught, to rot (0)\n"
           "  bait-at leaving|arrival                   before leaving (after shopping), or as soon\n"
           "                                            as the tank shows (leaving)\n"
           "  return restart|foreground                 a visit starts the game anew, or the game\n"
           "                                            waits in the background (restart)\n";
}
