#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The coins are read and written through the wallet alone: a screen that read the store itself
// would skip the limit, or the bait's rule of paying from the stored count as it is.
TEST(CoinKey, OnlyTheWalletAndTheKeyTableNameTheCoinKey) {
    const std::filesystem::path root = DAPHNIA_SOURCE_DIR;
    const std::vector<std::string> allowed = {"src/rules/wallet.cpp", "src/save/save_data.h",
                                              "src/save/save_key_table.cpp"};
    std::vector<std::string> naming;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "src")) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("kPossessCoin") == std::string::npos && text.find("POSSESS_COIN") == std::string::npos) continue;
        const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        if (std::find(allowed.begin(), allowed.end(), relative) == allowed.end()) naming.push_back(relative);
    }
    std::sort(naming.begin(), naming.end());
    EXPECT_EQ(naming, std::vector<std::string>{});
}
