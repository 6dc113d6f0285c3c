#include "desktop/command_line.h"

#include <cstdlib>
#include <system_error>

#include "desktop/script.h"
#include "desktop/subcommands.h"

namespace desktop {

namespace {

// Reads "--name VALUE" or "--name=VALUE" at words[index]; moves index past what it used.
class FlagReader {
public:
    explicit FlagReader(const std::vector<std::string>& words) : words_(words) {}

    bool done() const { return index_ >= words_.size(); }
    const std::string& current() const { return words_[index_]; }
    void skip() { ++index_; }
    std::vector<std::string> rest() const {
        return {words_.begin() + static_cast<long>(index_), words_.end()};
    }

    bool isFlag(const char* name) const {
        const std::string& word = current();
        const std::string flag(name);
        return word == flag || word.rfind(flag + "=", 0) == 0;
    }
    // The value of the flag at the current word; false when it is missing.
    bool takeValue(std::string& value) {
        const std::string& word = words_[index_];
        const auto equals = word.find('=');
        if (equals != std::string::npos) {
            value = word.substr(equals + 1);
            ++index_;
            return true;
        }
        if (index_ + 1 >= words_.size()) return false;
        value = words_[index_ + 1];
        index_ += 2;
        return true;
    }

private:
    const std::vector<std::string>& words_;
    std::size_t index_ = 0;
};

ParsedCommandLine failure(std::string error) {
    return {std::nullopt, std::move(error)};
}

std::string fromEnvironment(const Environment& environment, const char* name, const char* fallback) {
    if (environment) {
        if (const auto value = environment(name)) return *value;
    }
    return fallback;
}

}  // namespace

Environment processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

std::filesystem::path defaultAssetsDirectory() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto beside = executable.parent_path() / "Resources";
        if (std::filesystem::is_directory(beside, error)) return beside;
        // An installed player keeps them in the data folder of its prefix.
        const auto installed = executable.parent_path().parent_path() / "share" / "daphnia-tank" / "Resources";
        if (std::filesystem::is_directory(installed, error)) return installed;
        return beside;
    }
    return "Resources";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& words, const Environment& environment,
                                   const std::filesystem::path& defaultAssets) {
    CommandLine line;
    Options& options = line.options;
    options.assets = defaultAssets;
    options.adAccount = {fromEnvironment(environment, "DAPHNIA_AD_PUBLISHER", kDefaultAdPublisher),
                         fromEnvironment(environment, "DAPHNIA_AD_MEDIA", kDefaultAdMedia),
                         fromEnvironment(environment, "DAPHNIA_AD_SPOT", kDefaultAdSpot)};

    if (environment) {
        if (const auto renderer = environment("DAPHNIA_RENDERER")) {
            if (!engine::parseRendererChoice(*renderer, options.renderer)) {
                return failure("DAPHNIA_RENDERER needs auto, software or accelerated");
            }
        }
    }

    FlagReader reader(words);
    while (!reader.done()) {
        const std::string word = reader.current();
        std::string value;
        if (word == "--help" || word == "-h") {
            line.mode = CommandLine::Mode::Help;
            return {line, {}};
        }
        if (word == "--version") {
            line.mode = CommandLine::Mode::Version;
            return {line, {}};
        }
        if (word == "--headless") {
            options.headless = true;
            reader.skip();
            continue;
        }
        if (word == "--mute") {
            options.mute = true;
            reader.skip();
            continue;
        }
        const bool valued =
            reader.isFlag("--data-dir") || reader.isFlag("--resources") || reader.isFlag("--assets") || reader.isFlag("--script") ||
            reader.isFlag("--seed") || reader.isFlag("--clock-start") || reader.isFlag("--ad-publisher") ||
            reader.isFlag("--ad-media") || reader.isFlag("--ad-spot") || reader.isFlag("--renderer");
        if (valued) {
            const std::string name = word.substr(0, word.find('='));
            if (!reader.takeValue(value)) return failure(name + " needs a value");
            if (name == "--data-dir") {
                if (value.empty()) return failure("--data-dir needs a directory");
                options.dataDirectory = value;
            } else if (name == "--resources" || name == "--assets") {
                if (value.empty()) return failure(name + " needs a directory");
                options.assets = value;
            } else if (name == "--script") {
                if (value.empty()) return failure("--script needs a file");
                options.script = value;
            } else if (name == "--seed") {
                std::uint32_t seed = 0;
                if (!parseNumber(value, seed)) {
                    return failure("--seed needs a whole number from 0 to 4294967295");
                }
                options.seed = seed;
            } else if (name == "--clock-start") {
                std::int64_t start = 0;
                if (!parseNumber(value, start)) {
                    return failure("--clock-start needs whole seconds since 1970");
                }
                options.clockStart = start;
            } else if (name == "--ad-publisher") {
                options.adAccount.publisherId = value;
            } else if (name == "--renderer") {
                if (!engine::parseRendererChoice(value, options.renderer)) {
                    return failure("--renderer needs auto, software or accelerated");
                }
            } else if (name == "--ad-media") {
                options.adAccount.mediaId = value;
            } else {
                options.adAccount.spotId = value;
            }
            continue;
        }
        if (word.rfind("-", 0) == 0) return failure("unknown flag " + word);
        if (findSubcommand(word) == nullptr) return failure("unknown command " + word);
        line.mode = CommandLine::Mode::Subcommand;
        line.subcommand = word;
        reader.skip();
        line.arguments = reader.rest();
        return {line, {}};
    }
    if (options.headless && !options.script) return failure("--headless needs --script FILE");
    if (options.clockStart && !options.script) return failure("--clock-start needs --script FILE");
    return {line, {}};
}

std::string usageText() {
    std::string text =
        "Usage: daphnia [FLAGS]\n"
        "       daphnia --script FILE [--headless] [--seed N] [--clock-start EPOCH] [FLAGS]\n"
        "       daphnia [FLAGS] COMMAND ...\n"
        "\n"
        "Plays Daphnia Tank in a window. Close the window (or press Ctrl+C) to save and quit;\n"
        "minimizing it sends the game to the background.\n"
        "\n"
        "Flags:\n"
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
        "  --seed N              draw random numbers from seed N instead of /dev/urandom\n"
        "  --clock-start EPOCH   with --script: the clock starts at EPOCH seconds (default: now)\n"
        "\n"
        "Commands:\n";
    for (const Subcommand& command : subcommands()) text += command.usage;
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
        "                        \"picture or text\"\n"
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

std::string versionText() {
    return std::string("daphnia ") + DAPHNIA_VERSION + "\n";
}

}  // namespace desktop
