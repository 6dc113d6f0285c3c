#pragma once

#include <optional>
#include <string>
#include <vector>

// How one kind of player plays: when the game is opened, for how long, what is caught, what is
// bought and when bait is used. The balance simulator plays a profile day after day.
struct PlayerProfile {
    enum class Catching {
        Everything,  // every water flea in reach, rotten ones too
        NewKinds,    // only kinds never caught before
        Nothing,     // only watches
    };
    enum class Buying {
        Nothing,
        RareFirst,  // the cheapest tank or ornament that raises rare kinds, as soon as affordable
        WeedFirst,  // saves for the best waterweed, then buys the cheapest upgrade
        Cheapest,   // the cheapest upgrade of any family, as soon as affordable
    };
    enum class BaitUse {
        Never,
        Best,      // the dearest bait the coins pay for, when none is in force
        Cheapest,  // the cheapest bait, when none is in force
    };
    enum class BaitTime {
        Leaving,  // after shopping, before the game is left
        Arrival,  // as soon as the tank shows
    };
    enum class Return {
        Restart,     // every visit starts the game anew, through the title
        Foreground,  // the game stays in the background between visits
    };

    // A visit every ten minutes, the most "visits every" allows.
    static constexpr std::size_t kMostVisitsADay = 144;

    std::string name;
    std::string about;
    // Minutes after midnight of the daily visits; when empty, a visit every `everyMinutes`.
    std::vector<int> visitTimes;
    int everyMinutes = 0;
    // Each visit starts up to this many minutes earlier or later, drawn per visit.
    int spreadMinutes = 0;
    int visitSeconds = 300;
    // Seconds between two looks at the tank during a visit; each look taps what the player wants.
    int lookSeconds = 2;
    Catching catching = Catching::Everything;
    Buying buying = Buying::Nothing;
    BaitUse bait = BaitUse::Never;
    BaitTime baitTime = BaitTime::Leaving;
    // Bait only once the shop has no upgrade left to sell.
    bool baitOnlyFurnished = false;
    // Ordinary water fleas left in the tank, uncaught: they rot, and the rotten kind is found.
    int keepOrdinary = 0;
    Return returns = Return::Restart;
};

// What reading a profile file found: the profile, or the first problem with its line number.
struct ProfileReading {
    std::optional<PlayerProfile> profile;
    std::string error;
};

class PlayerProfiles {
public:
    PlayerProfiles() = delete;

    static const std::vector<PlayerProfile>& builtIn();
    static const PlayerProfile* findBuiltIn(const std::string& name);
    // The text of a profile file; the name defaults to the given one.
    static ProfileReading parse(const std::string& text, const std::string& defaultName);
    // What `--help` says about the file format.
    static const char* formatHelp();
};
