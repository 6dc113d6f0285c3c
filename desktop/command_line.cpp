/*
 * Turns the program's words and its environment into a CommandLine or an error text, and builds
 * the help and version texts. parseCommandLine lays the settings down in layers, first the
 * defaults, then environment variables, then flags, so a later layer overwrites an earlier one.
 * The words left after the leading flags choose a subcommand; with none left, the options describe
 * a run of the player itself. The environment comes in as a function that may be empty, and
 * processEnvironment supplies the one that asks the real process.
 */
#include "desktop/command_line.h"

#include <cstdlib>
#include <system_error>

#include "desktop/command_words.h"
#include "desktop/script.h"
#include "engine/shown_text.h"
#include "desktop/subcommands.h"

namespace desktop {

namespace {

// The player's flags as given; their values are checked once all are read.
struct PlayerWords {
    bool help = false;
    bool version = false;
    // An empty optional means the flag was not given, which leaves the value from the environment
    // or the default standing.
    std::optional<std::string> dataDirectory, assets, script, seed, clockStart, adPublisher, adMedia, adSpot, renderer,
        language;
};

// Reads the flags before the command, if any: `rest` gets the first word that is not a flag of
// the player's, and everything after it.
std::string readPlayerWords(const std::vector<std::string>& words, PlayerWords& given, Options& options,
                            std::vector<std::string>& rest) {
    CLI::App app("", "daphnia");
    prepareApp(app);
    // The descriptions stay empty because the help is written by hand in usageText, which has to
    // be kept in step with the flags registered here.
    addSwitch(app, "--help,-h", given.help, "");
    addSwitch(app, "--version", given.version, "");
    // These two switches go straight into the options, having no value to check later.
    addSwitch(app, "--headless", options.headless, "");
    addSwitch(app, "--mute", options.mute, "");
    app.add_option("--data-dir", given.dataDirectory);
    // Both spellings fill the same field, so the rest of the code knows a single flag.
    app.add_option("--resources,--assets", given.assets);
    app.add_option("--script", given.script);
    app.add_option("--seed", given.seed);
    app.add_option("--clock-start", given.clockStart);
    app.add_option("--ad-publisher", given.adPublisher);
    app.add_option("--ad-media", given.adMedia);
    app.add_option("--ad-spot", given.adSpot);
    app.add_option("--renderer", given.renderer);
    app.add_option("--language", given.language);
    return readLeadingWords(app, words, rest);
}

// A failure carries no command line, only the message; the successful returns of parseCommandLine
// carry a command line and an empty message.
ParsedCommandLine failure(std::string error) {
    return {std::nullopt, std::move(error)};
}

// Only an unset variable, or an empty environment function, leads to the fallback. A variable set
// to an empty string counts as given, unlike in languageOfEnvironment, which passes over empty
// values.
std::string fromEnvironment(const Environment& environment, const char* name, const char* fallback) {
    if (environment) {
        if (const auto value = environment(name)) return *value;
    }
    return fallback;
}

}  // namespace

Environment processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        // getenv returns null for an unset variable, which must not reach std::string. The value
        // is copied because a later change of the environment may invalidate the pointer.
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

Language languageOfEnvironment(const Environment& environment) {
    if (!environment) return Language::English;
    // The order is the usual locale precedence, and the first non-empty variable decides alone:
    // with LC_ALL=C and LANG=ja_JP.UTF-8, fromLocale gets "C" and LANG is not consulted.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::optional<std::string> value = environment(name);
        if (value && !value->empty()) return Languages::fromLocale(*value);
    }
    return Language::English;
}

// Looks beside the real executable, not in the working directory, so the program can be started
// from anywhere. For /usr/bin/daphnia it tries /usr/bin/Resources, then
// /usr/share/daphnia-tank/Resources. The error_code overloads turn a failed lookup into a fallback
// instead of an exception.
std::filesystem::path defaultAssetsDirectory() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto beside = executable.parent_path() / "Resources";
        if (std::filesystem::is_directory(beside, error)) return beside;
        // An installed player keeps them in the data folder of its prefix.
        const auto installed = executable.parent_path().parent_path() / "share" / "daphnia-tank" / "Resources";
        if (std::filesystem::is_directory(installed, error)) return installed;
        // With neither folder present the path beside the program is still returned, so the result
        // may name a directory that does not exist.
        return beside;
    }
    // Reached when the link cannot be read; this path is relative to the working directory.
    return "Resources";
}

// The order of the steps matters: environment values come before the flags that may replace them,
// help and version before the checks of flag values, and the subcommand before the rules that bind
// only a run of the player. The first problem found ends the parse with its message.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& words, const Environment& environment,
                                   const std::filesystem::path& defaultAssets) {
    CommandLine line;
    Options& options = line.options;
    options.assets = defaultAssets;
    options.language = languageOfEnvironment(environment);
    options.adAccount = {fromEnvironment(environment, "DAPHNIA_AD_PUBLISHER", kDefaultAdPublisher),
                         fromEnvironment(environment, "DAPHNIA_AD_MEDIA", kDefaultAdMedia),
                         fromEnvironment(environment, "DAPHNIA_AD_SPOT", kDefaultAdSpot)};

    // An unset variable leaves the renderer's default in place; a value that does not parse ends
    // here, before any flag is read.
    if (environment) {
        if (const auto renderer = environment("DAPHNIA_RENDERER")) {
            if (!sdl::parseRendererChoice(*renderer, options.renderer)) {
                return failure("DAPHNIA_RENDERER needs auto, software or accelerated");
            }
        }
    }

    PlayerWords given;
    std::vector<std::string> rest;
    // The error is kept rather than returned at once, so that a help or version flag that was read
    // can still win over it.
    const std::string wrongWords = readPlayerWords(words, given, options, rest);
    // Help and the version are shown whatever else the words hold.
    if (given.help) {
        line.mode = CommandLine::Mode::Help;
        return {line, {}};
    }
    if (given.version) {
        line.mode = CommandLine::Mode::Version;
        return {line, {}};
    }
    if (!wrongWords.empty()) return failure(wrongWords);
    if (given.dataDirectory) {
        if (given.dataDirectory->empty()) return failure("--data-dir needs a directory");
        options.dataDirectory = *given.dataDirectory;
    }
    if (given.assets) {
        if (given.assets->empty()) return failure("--resources needs a directory");
        options.assets = *given.assets;
    }
    if (given.script) {
        if (given.script->empty()) return failure("--script needs a file");
        options.script = *given.script;
    }
    if (given.seed) {
        // The 32-bit type sets the range the message names; 4294967295 is its largest value.
        std::uint32_t seed = 0;
        if (!parseNumber(*given.seed, seed)) return failure("--seed needs a whole number from 0 to 4294967295");
        options.seed = seed;
    }
    if (given.clockStart) {
        std::int64_t start = 0;
        if (!parseNumber(*given.clockStart, start)) return failure("--clock-start needs whole seconds since 1970");
        options.clockStart = start;
    }
    // The identifiers are taken as given, with no error here for one that is not all digits; the
    // help text tells the player what such a value leads to.
    if (given.adPublisher) options.adAccount.publisherId = *given.adPublisher;
    if (given.adMedia) options.adAccount.mediaId = *given.adMedia;
    if (given.adSpot) options.adAccount.spotId = *given.adSpot;
    // parseRendererChoice writes into the same option the environment may have set, so the flag
    // wins when both are given.
    if (given.renderer && !sdl::parseRendererChoice(*given.renderer, options.renderer)) {
        return failure("--renderer needs auto, software or accelerated");
    }
    if (given.language) {
        // languageChoice is filled only by the flag, while language holds the one in effect,
        // whatever its source. That keeps an explicit choice apart from a language merely taken
        // from the locale.
        options.languageChoice = Languages::fromCode(*given.language);
        if (!options.languageChoice) return failure("--language needs ja or en");
        options.language = *options.languageChoice;
    }
    if (!rest.empty()) {
        const std::string& word = rest.front();
        // A leading dash here means a flag that is none of the player's, since readPlayerWords
        // stops at the first such word; it gets its own message instead of being looked up as a
        // command.
        if (word.rfind('-', 0) == 0) return failure("unknown flag " + engine::shownText(word));
        if (findSubcommand(word) == nullptr) return failure("unknown command " + engine::shownText(word));
        line.mode = CommandLine::Mode::Subcommand;
        line.subcommand = word;
        // The command's name is left out of its arguments: `--seed 7 catalogue --json` gives the
        // subcommand catalogue with the single argument --json.
        line.arguments.assign(rest.begin() + 1, rest.end());
        return {line, {}};
    }
    // These two rules come after the return for subcommands, so `--headless catalogue` is accepted
    // without a script.
    if (options.headless && !options.script) return failure("--headless needs --script FILE");
    if (options.clockStart && !options.script) return failure("--clock-start needs --script FILE");
    return {line, {}};
}

// Defaults and limits are inserted from their constants, so the help follows when one of them
// changes. The std::string wrappers are needed because two plain character pointers cannot be
// joined with +.
std::string usageText() {
    std::string text =
        "Usage: daphnia [FLAGS]\n"
        "       daphnia --script FILE [--headless] [--seed N] [--clock-start EPOCH] [FLAGS]\n"
        "       daphnia [FLAGS] COMMAND ...\n"
        "\n"
        "Plays Daphnia Tank in a window. Close the window (or press Ctrl+C) to save and quit;\n"
        "minimizing it sends the game to the background.\n"
        "\n"
        "Flags (a value after a space or an =: --seed 7 or --seed=7):\n"
        "  --help                show this help and exit\n"
        "  --version             show the version and exit\n"
        "  --data-dir DIR        keep the saved game in DIR (default: $XDG_DATA_HOME/daphnia-tank,\n"
        "                        else ~/.local/share/daphnia-tank)\n"
        "  --resources DIR       read pictures, sounds and the font from DIR (default: Resources\n"
        "                        beside the program, else ../share/daphnia-tank/Resources;\n"
        "                        --assets DIR is the same)\n"
        "  --ad-publisher ID     ad account publisher identifier, digits (environment\n"
        "                        DAPHNIA_AD_PUBLISHER, default " +
        std::string(kDefaultAdPublisher) +
        ")\n"
        "  --ad-media ID         ad account media identifier, digits (DAPHNIA_AD_MEDIA, default " +
        std::string(kDefaultAdMedia) +
        ")\n"
        "  --ad-spot ID          ad account spot identifier, digits (DAPHNIA_AD_SPOT, default " +
        std::string(kDefaultAdSpot) +
        ")\n"
        "                        an identifier that is not all digits: no banner\n"
        "  --renderer KIND       auto (default), software or accelerated (environment\n"
        "                        DAPHNIA_RENDERER); auto draws through the graphics driver, with\n"
        "                        vsync, only on a machine with a GPU\n"
        "  --script FILE         play the commands in FILE instead of waiting for the mouse\n"
        "  --headless            with --script: no window; screenshots are drawn off screen\n"
        "  --mute                turn the sound off (in the window, M turns it off and on);\n"
        "                        the game remembers the choice\n"
        "  --language ja|en      play in Japanese or English from now on (the game remembers\n"
        "                        the choice; without one it follows LC_ALL, LC_MESSAGES, LANG)\n"
        "  --seed N              draw random numbers from seed N instead of /dev/urandom\n"
        "  --clock-start EPOCH   with --script: the clock starts at EPOCH seconds (default: now)\n"
        "\n"
        "Commands:\n";
    // The usages are joined with nothing in between, so each must bring its own indentation and
    // final newline, as kCatalogueUsage does.
    for (const Subcommand& command : subcommands()) text += command.usage;
    // The byte limit is shown through an integer division, so a limit that is not a whole number
    // of MiB would appear rounded down.
    text +=
        "\n"
        "Script commands, one per line (# starts a comment; points are design points, y up):\n"
        "  wait SECONDS          run frames of 1/60 s for that long\n"
        "  frames N              run N frames\n"
        "  tap X Y | press X Y | move X Y | release X Y\n"
        "  drag X1 Y1 X2 Y2 STEPS   press, STEPS moves with a frame before each, release\n"
        "  tap-sprite TEXT       tap the top-most visible sprite whose picture path holds TEXT\n"
        "  background | foreground   the app goes to the background or comes back\n"
        "  away SECONDS          the clock jumps ahead with no frames\n"
        "  screenshot FILE.png   write the screen at the design resolution\n"
        "  dump-scene            print the drawn nodes: depth kind x y width height opacity\n"
        "                        \"picture or text\", then shown \"text as drawn\" for a label\n"
        "                        its box breaks\n"
        "  dump-store            print the store as 'store dump' does\n"
        "  expect-scene NAME     stop with status 1 unless NAME (splash title game shop\n"
        "                        picturebook) is running\n"
        "  wait-scene NAME [SECONDS]   run frames until NAME is running with its fade-in\n"
        "                        done (status 1 after SECONDS, 10 by default)\n"
        "  quit                  go to the background (the game saves), then exit\n"
        "Taps while one scene fades into the next are dropped, as in the game: wait-scene before\n"
        "tapping a new scene (a 'wait' long enough for the scene may still end inside its fade).\n"
        "The clock moves only with frames (in whole seconds) and with 'away'. A script that ends\n"
        "without 'quit' exits without saving. A malformed line, or a script file that cannot be\n"
        "read, stops it with status 2 before anything runs.\n"
        "Limits, so that no slip makes a run last days: wait at most " +
        std::to_string(static_cast<std::int64_t>(kMaxWaitSeconds)) + " seconds (24 hours of game\n"
        "time), frames at most " + std::to_string(kMaxFrames) + ", drag at most " + std::to_string(kMaxDragSteps) +
        " steps, away at most " + std::to_string(kMaxAwaySeconds) + "\n"
        "seconds (ten years); points within 1e9 of the origin; a script file of at most " +
        std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB.\n";
    return text;
}

// The text ends with its own newline, so it can be printed as it is.
std::string versionText() {
    return std::string("daphnia ") + DAPHNIA_VERSION + "\n";
}

}  // namespace desktop
