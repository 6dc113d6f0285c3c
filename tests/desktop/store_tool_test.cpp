#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "desktop/command_line.h"
#include "desktop/store_tool.h"
#include "engine/memory_store.h"
#include "platform/posix/data_directory_lock.h"

namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

class StoreToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory_ = std::filesystem::temp_directory_path() /
                     ("daphnia-store-tool-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    ToolRun tool(std::vector<std::string> words) {
        words.push_back("--data-dir");
        words.push_back(directory_.string());
        std::ostringstream out;
        std::ostringstream err;
        const int status = desktop::runStoreCommand(words, desktop::Options{}, out, err);
        return {status, out.str(), err.str()};
    }

    std::filesystem::path directory_;
};

TEST(StoreDumpTest, OneSortedLinePerKeyWithTypeAndValue) {
    engine::MemoryStore store;
    store.setText("NOTE", "two\tparts\nand a \\ slash");
    store.setInt("POSSESS_COIN", -7);
    store.setBool("FIRST_TIME", false);
    store.setInt64("EXIT_TIME", 1773144000123);
    store.setFloat("WF_PROBABILITY_0", 0.5f);
    std::ostringstream out;
    desktop::dumpStore(store, out);
    EXPECT_EQ(out.str(),
              "EXIT_TIME\tint64\t1773144000123\n"
              "FIRST_TIME\tbool\tfalse\n"
              "NOTE\ttext\ttwo\\tparts\\nand a \\\\ slash\n"
              "POSSESS_COIN\tint\t-7\n"
              "WF_PROBABILITY_0\tfloat\t0.5\n");
}

TEST(StoreValueTest, ValuesMustFitTheirType) {
    struct Case {
        engine::StoredType type;
        const char* text;
        bool fits;
    };
    const Case cases[] = {
        {engine::StoredType::Bool, "true", true},
        {engine::StoredType::Bool, "false", true},
        {engine::StoredType::Bool, "1", false},
        {engine::StoredType::Bool, "True", false},
        {engine::StoredType::Int, "-2147483648", true},
        {engine::StoredType::Int, "2147483648", false},
        {engine::StoredType::Int, "12abc", false},
        {engine::StoredType::Int, " 12", false},
        {engine::StoredType::Int, "", false},
        {engine::StoredType::Int64, "9223372036854775807", true},
        {engine::StoredType::Int64, "1.5", false},
        {engine::StoredType::Float, "0.25", true},
        {engine::StoredType::Float, "1e3", true},
        {engine::StoredType::Float, "inf", false},
        {engine::StoredType::Float, "1e99", false},
        {engine::StoredType::Float, "half", false},
        {engine::StoredType::Text, "", true},
        {engine::StoredType::Text, "any thing", true},
    };
    for (const Case& c : cases) {
        engine::MemoryStore store;
        EXPECT_EQ(desktop::storeValueFromText(store, "K", c.type, c.text), c.fits)
            << engine::storedTypeName(c.type) << " " << c.text;
        EXPECT_EQ(store.entries().size(), c.fits ? 1u : 0u) << c.text;
    }
}

TEST_F(StoreToolTest, SetThenGetAndDumpThroughTheDataDirectory) {
    EXPECT_EQ(tool({"set", "POSSESS_COIN", "int", "120"}).status, 0);
    EXPECT_EQ(tool({"set", "FIRST_TIME", "bool", "true"}).status, 0);
    const ToolRun got = tool({"get", "POSSESS_COIN"});
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, "120\n");
    const ToolRun dumped = tool({"dump"});
    EXPECT_EQ(dumped.status, 0);
    EXPECT_EQ(dumped.out, "FIRST_TIME\tbool\ttrue\nPOSSESS_COIN\tint\t120\n");
}

TEST_F(StoreToolTest, ReadingAGameNeverSavedShowsNothingAndCreatesNothing) {
    EXPECT_EQ(tool({"dump"}).out, "");
    EXPECT_EQ(tool({"get", "POSSESS_COIN"}).status, 1);
    EXPECT_FALSE(std::filesystem::exists(directory_));
}

TEST_F(StoreToolTest, WrongUseAnswersOneOrTwo) {
    struct Case {
        std::vector<std::string> words;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {{"get", "NOTHING"}, 1, "nothing stored under NOTHING"},
        {{"set", "K", "blob", "1"}, 2, "unknown type blob"},
        {{"set", "K", "int", "many"}, 2, "many does not fit the type int"},
        {{"set", "K", "bool", "yes"}, 2, "yes does not fit the type bool"},
        {{"set", "K", "int"}, 2, "wrong number of words for store set"},
        {{"get"}, 2, "wrong number of words for store get"},
        {{"drop"}, 2, "unknown store command drop"},
        {{"dump", "--verbose"}, 2, "unknown flag --verbose"},
        {{}, 2, "dump, get or set?"},
    };
    for (const Case& c : cases) {
        const ToolRun run = tool(c.words);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_EQ(tool({"get", "K"}).status, 1) << "nothing was written by the failed sets";
}

TEST_F(StoreToolTest, SetRefusesWhileTheGameHoldsTheDataDirectory) {
    engine::DataDirectoryLock game(directory_);
    ASSERT_TRUE(game.acquired());
    const ToolRun run = tool({"set", "POSSESS_COIN", "int", "5"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the game is running"), std::string::npos) << run.err;
    EXPECT_EQ(tool({"dump"}).status, 0) << "reading needs no lock";
}

}  // namespace
