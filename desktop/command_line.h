#pragma once

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/house_banner.h"
#include "platform/sdl/sdl_window.h"
#include "texts/language.h"

namespace desktop {

// Everything the player's flags and environment decide.
struct Options {
    std::optional<std::string> dataDirectory;
    std::filesystem::path assets;
    engine::AdAccount adAccount;
    sdl::RendererChoice renderer = sdl::RendererChoice::Auto;
    std::optional<std::filesystem::path> script;
    bool headless = false;
    bool mute = false;
    std::optional<std::uint32_t> seed;
    std::optional<std::int64_t> clockStart;
    // The language of the system's locale (LC_ALL, LC_MESSAGES, LANG: the first one set), and
    // the one --language chose, which the player keeps in the store.
    Language language = Language::English;
    std::optional<Language> languageChoice;
};


struct CommandLine {
    enum class Mode { Play, Help, Version, Subcommand };
    Mode mode = Mode::Play;
    Options options;
    // For Mode::Subcommand: its name and the words after it.
    std::string subcommand;
    std::vector<std::string> arguments;
};

// The outcome of reading the command line: a command line, or what is wrong with it.
struct ParsedCommandLine {
    std::optional<CommandLine> commandLine;
    std::string error;
};

// Reads a whole word as a number of that type (an integer or a float); false unless all of the
// word is one.
template <class Number>
bool parseNumber(const std::string& word, Number& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return !word.empty() && error == std::errc() && stop == end;
}

// Looks up an environment variable; nothing when unset.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;
Environment processEnvironment();

// The language the locale settings ask for: the first of LC_ALL, LC_MESSAGES and LANG that is set
// and not empty; Japanese for "ja...", English for every other and when none is set.
Language languageOfEnvironment(const Environment& environment);

// The ad account settings when neither a flag nor the environment gives one.
inline constexpr const char* kDefaultAdPublisher = "100001";
inline constexpr const char* kDefaultAdMedia = "200002";
inline constexpr const char* kDefaultAdSpot = "300003";

// Reads the words after the program name. Global flags come first; the first other word names
// a subcommand, and the words after it are the subcommand's own.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& words, const Environment& environment,
                                   const std::filesystem::path& defaultAssets);

// Where the assets are when --resources is not given: "Resources" beside the executable, else
// the installed one under the executable's prefix (share/daphnia-tank/Resources).
std::filesystem::path defaultAssetsDirectory();

std::string usageText();
std::string versionText();

}  // namespace desktop
