/*
 * Checks the catalogue command by running it in-process and comparing its exit status and what it
 * writes to two string streams. One helper does each run with a given system language, and the
 * tests cover the text and JSON listings, the choice of language and the refusal of wrong
 * arguments. Success is status 0, and a refused command line is status 2 with the reason on the
 * error stream.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include <nlohmann/json.hpp>

#include "desktop/catalogue_tool.h"

namespace {

// Runs the tool as on a system whose locale asks for the language.
int run(const std::vector<std::string>& arguments, std::string& out, std::string& err,
        Language system = Language::Japanese) {
    // Fresh streams for each run, so out and err are replaced and hold nothing from a run before.
    std::ostringstream outStream, errStream;
    desktop::Options options;
    options.language = system;
    const int status = desktop::runCatalogueCommand(arguments, options, outStream, errStream);
    out = outStream.str();
    err = errStream.str();
    return status;
}

TEST(CatalogueTool, ListsEveryKindAsTextOrJson) {
    std::string out, err;
    ASSERT_EQ(run({}, out, err), 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 61);
    // Starting two from the end skips the newline that closes the output, so the search stops at
    // the one before the last line.
    const std::size_t lastLine = out.rfind('\n', out.size() - 2) + 1;
    EXPECT_EQ(out.substr(lastLine).rfind("60\tWF_Frog\t8000\t22\tカエルミジンコ\t", 0), 0u) << out.substr(lastLine);

    ASSERT_EQ(run({"--json"}, out, err), 0);
    // An array of one object a line, the texts as they are: UTF-8 kept, newlines escaped.
    ASSERT_EQ(out.rfind("[\n", 0), 0u);
    // 61 objects on a line each, plus one line for each bracket of the array.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 63);
    const nlohmann::json kinds = nlohmann::json::parse(out);
    ASSERT_EQ(kinds.size(), 61u);
    EXPECT_EQ(kinds[30], nlohmann::json::parse(R"({"id": 30, "class": "WF_Rot", "name": "腐敗ミジンコ",
        "detail": "腐ってしまったミジンコ。", "price": 0, "group": 0,
        "picturebook": "Image/WaterFlea/WF30/zukan_30.png", "swim": "Image/WaterFlea/WF30/mijinko_30.png",
        "capture": "Image/WaterFlea/WF30/Capture_30.png"})"));
    EXPECT_EQ(kinds[21]["detail"], "水々しいおいしそうな\nミジンコ。\n\n※食べられません。");
    EXPECT_NE(out.find("\"detail\":\"水々しいおいしそうな\\nミジンコ。"), std::string::npos);
}

// The names follow the system's language unless --language names one.
TEST(CatalogueTool, NamesTheKindsInTheLanguageGivenElseTheSystems) {
    struct Case {
        std::vector<std::string> words;
        Language system;
        const char* frog;
    };
    const Case cases[] = {
        {{}, Language::English, "Frog Daphnia"},
        {{"--language", "en"}, Language::Japanese, "Frog Daphnia"},
        {{"--language=ja"}, Language::English, "カエルミジンコ"},
        {{"--json", "--language", "en"}, Language::Japanese, "Frog Daphnia"},
    };
    for (const Case& c : cases) {
        std::string out, err;
        ASSERT_EQ(run(c.words, out, err, c.system), 0) << err;
        const bool json = out.rfind("[\n", 0) == 0;
        const std::string before = "WF_Frog\t8000\t22\t";
        // The text listing is cut right after the known columns, to as many bytes as the expected
        // name has; a byte count suits UTF-8 here because both sides are counted alike. In JSON
        // the frog is entry 60, the last of 61.
        const std::string frog = json ? nlohmann::json::parse(out)[60]["name"].get<std::string>()
                                      : out.substr(out.rfind(before) + before.size(), std::strlen(c.frog));
        EXPECT_EQ(frog, c.frog) << c.words.size();
    }
    std::string out, err;
    EXPECT_EQ(run({"--language", "fr"}, out, err), 2);
    EXPECT_NE(err.find("--language needs ja or en"), std::string::npos) << err;
}

TEST(CatalogueTool, AnUnknownArgumentGivesTheUsage) {
    std::string out, err;
    // An unknown flag, a value given to a flag that takes none, and a bare word. Nothing may reach
    // the normal output in any of them.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"--yaml"}, {"--json=no"}, {"json"}}) {
        EXPECT_EQ(run(words, out, err), 2) << words[0];
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(err.rfind("daphnia catalogue: ", 0), 0u) << err;
        EXPECT_NE(err.find("catalogue [--json]"), std::string::npos);
    }
}

}  // namespace
