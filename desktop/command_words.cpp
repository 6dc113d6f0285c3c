#include "desktop/command_words.h"

#include <ostream>

#include "engine/shown_text.h"

namespace desktop {

void prepareApp(CLI::App& app) {
    // Words the app does not know are collected, so that the first of them is named in our words.
    app.allow_extras();
    app.set_help_flag();
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

CLI::Option* addSwitch(CLI::App& app, const std::string& name, bool& value, const std::string& about) {
    return app.add_flag(name, value, about)->disable_flag_override();
}

namespace {

// Parses, and answers what is wrong with the words CLI11 could not take; "" when none is.
std::string parse(CLI::App& app, const std::vector<std::string>& words) {
    // CLI11 takes the words last first. It would read "--name=" as "--name" waiting for the next
    // word; the value given is an empty one.
    std::vector<std::string> reversed;
    for (auto word = words.rbegin(); word != words.rend(); ++word) {
        if (word->rfind("--", 0) == 0 && word->find('=') == word->size() - 1) {
            reversed.emplace_back();
            reversed.push_back(word->substr(0, word->size() - 1));
        } else {
            reversed.push_back(*word);
        }
    }
    try {
        app.parse(reversed);
    } catch (const CLI::ArgumentMismatch& error) {
        // "--days: 1 required TEXT missing" and the like: CLI11 names the flag before the colon.
        // "json was given a disallowed flag override" for "--json=yes".
        const std::string text = error.what();
        if (text.find("flag override") != std::string::npos) return "--" + text.substr(0, text.find(' ')) + " takes no value";
        return text.substr(0, text.find(':')) + " needs a value";
    } catch (const CLI::ParseError& error) {
        return engine::shownText(error.what());
    }
    return {};
}

}  // namespace

std::string readLeadingWords(CLI::App& app, const std::vector<std::string>& words, std::vector<std::string>& rest) {
    app.prefix_command();
    const std::string problem = parse(app, words);
    if (!problem.empty()) return problem;
    rest = app.remaining();
    return {};
}

std::string readWords(CLI::App& app, const std::vector<std::string>& words) {
    const std::string problem = parse(app, words);
    if (!problem.empty()) return problem;
    const std::vector<std::string> extras = app.remaining();
    if (extras.empty()) return {};
    const std::string& word = extras.front();
    if (word.rfind('-', 0) == 0 && word.size() > 1) return "unknown flag " + engine::shownText(word);
    return "unexpected word " + engine::shownText(word);
}

int usageError(std::ostream& err, const std::string& command, const std::string& reason, const std::string& usage) {
    err << command << ": " << reason << "\nusage:\n" << usage;
    return 2;
}

}  // namespace desktop
