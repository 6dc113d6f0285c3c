#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "desktop/catalogue_tool.h"

namespace {

int run(const std::vector<std::string>& arguments, std::string& out, std::string& err) {
    std::ostringstream outStream, errStream;
    const int status = desktop::runCatalogueCommand(arguments, desktop::Options{}, outStream, errStream);
    out = outStream.str();
    err = errStream.str();
    return status;
}

TEST(CatalogueTool, ListsEveryKindAsTextOrJson) {
    std::string out, err;
    ASSERT_EQ(run({}, out, err), 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 61);
    const std::size_t lastLine = out.rfind('\n', out.size() - 2) + 1;
    EXPECT_EQ(out.substr(lastLine).rfind("60\tWF_Frog\t8000\t22\tカエルミジンコ\t", 0), 0u) << out.substr(lastLine);

    ASSERT_EQ(run({"--json"}, out, err), 0);
    EXPECT_EQ(out.front(), '[');
    std::size_t objects = 0;
    for (std::size_t at = out.find("{\"id\""); at != std::string::npos; at = out.find("{\"id\"", at + 1)) ++objects;
    EXPECT_EQ(objects, 61u);
}

TEST(CatalogueTool, AnUnknownArgumentGivesTheUsage) {
    std::string out, err;
    EXPECT_EQ(run({"--yaml"}, out, err), 2);
    EXPECT_TRUE(out.empty());
    EXPECT_NE(err.find("catalogue [--json]"), std::string::npos);
}

}  // namespace
