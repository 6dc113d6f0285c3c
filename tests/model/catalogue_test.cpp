/*
 * Checks the table of flea kinds and everything that repeats its contents: the texts, the per-kind
 * classes, the spawn groups and the printed listing. Most tests walk the records in kind order and
 * build the expected value from the kind number, while others compare chosen kinds with values
 * written out here. The Japanese texts are guarded from two sides, by one hash over all of them
 * without line breaks and by separate tests of where the lines break. A deliberate change to the
 * catalogue therefore usually needs a change here too.
 */
#include <cstdint>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/catalogue_listing.h"
#include "model/table.h"
#include "model/wf_catalogue.h"
#include "model/wf_kinds.h"
#include "support/line_breaks.h"
#include "texts/texts.h"

namespace {

// Returns a reference, so the helpers and tests all look at the catalogue's own records.
const auto& kinds() { return WF_Catalogue::getKinds(); }

// The game's own texts of a kind, in Japanese.
const char* nameOf(const WF_KindRecord& kind) { return Texts::kindName(kind.id, Language::Japanese); }
const char* detailOf(const WF_KindRecord& kind) { return Texts::kindDetail(kind.id, Language::Japanese); }

// The kind number appears twice: kind 7 with "zukan_" gives "Image/WaterFlea/WF7/zukan_7.png".
std::string kindPath(int kind, const char* file) {
    return "Image/WaterFlea/WF" + std::to_string(kind) + "/" + file + std::to_string(kind) + ".png";
}

TEST(Catalogue, RecordsFollowTheirKindNumberAndPicturePatterns) {
    for (int k = 0; k < WF_Catalogue::kKindCount; ++k) {
        const WF_KindRecord& kind = kinds()[static_cast<std::size_t>(k)];
        // Other tests use the kind number as an index into the records, which works only while
        // each id equals its position.
        EXPECT_EQ(kind.id, k);
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(std::string(kind.className).rfind("WF_", 0), 0u) << k;
        EXPECT_EQ(kind.picturebookPath, kindPath(k, "zukan_")) << k;
        EXPECT_EQ(kind.swimPicturePath, kindPath(k, "mijinko_")) << k;
        EXPECT_EQ(kind.capturePicturePath, kindPath(k, "Capture_")) << k;
    }
}

// Every description in the picture book breaks its lines between phrases.
TEST(Catalogue, DescriptionsBreakTheirLinesBetweenPhrases) {
    for (const WF_KindRecord& kind : kinds()) {
        // Comparing with an empty list, rather than testing a flag, makes a failure print the
        // offending lines.
        EXPECT_EQ(testing_support::linesStartingBadly(detailOf(kind)), std::vector<std::string>{}) << kind.className;
    }
}

TEST(Catalogue, KindsNamePriceAndGroup) {
    struct Case {
        WF_KIND_ID kind;
        const char* className;
        const char* name;
        std::int32_t price;
        std::int32_t group;
    };
    const Case cases[] = {
        {WF_KIND_NORMAL, "WF_Normal", "ミジンコ", 1, 0},
        {WF_KIND_BODY, "WF_Body", "完全体ミジンコ", 100, 2},
        {WF_KIND_ALIEN, "WF_Alien", "未知なるミジンコ", 1000, 3},
        {WF_KIND_KING, "WF_King", "キングミジンコ", 10000, 3},
        {WF_KIND_ROT, "WF_Rot", "腐敗ミジンコ", 0, 0},
        {WF_KIND_SNOWBORD, "WF_Snowbord", "スノボミジンコ", 150, 5},
        {WF_KIND_THE_EMPERORDOLL, "WF_theEmperordoll", "お内裏様ミジンコ", 200, 11},
        {WF_KIND_THE_EMPRESSDOLL, "WF_theEmpressdoll", "お雛様ミジンコ", 200, 11},
        {WF_KIND_NEW_RECRUIT, "WF_newRecruit", "新入社員ミジンコ", 150, 14},
        {WF_KIND_WARRIOR, "WF_Warrior", "武者(紙)ミジンコ", 50, 16},
        {WF_KIND_FATHERCARP, "WF_Fathercarp", "鯉のぼり父ミジンコ", 12000, 19},
        {WF_KIND_FROG, "WF_Frog", "カエルミジンコ", 8000, 22},
    };
    for (const Case& c : cases) {
        // Looked up by kind constant instead of position, so the constants are checked along with
        // the records.
        const WF_KindRecord& kind = WF_Catalogue::getKind(c.kind);
        EXPECT_STREQ(kind.className, c.className);
        EXPECT_STREQ(nameOf(kind), c.name) << c.className;
        EXPECT_EQ(kind.price, c.price) << c.className;
        EXPECT_EQ(kind.group, c.group) << c.className;
    }
}

TEST(Catalogue, PerKindClassesAreTheTextsOfTheTable) {
    // The per-kind classes name the Japanese table's texts, not texts of their own.
    const std::vector<std::pair<const WF_KindRecord*, std::vector<const char*>>> cases = {
        {&kinds()[0], {WF_Normal::NAME, WF_Normal::DETAIL, WF_Normal::PICTUREBOOK_PATH}},
        {&kinds()[7], {WF_Cat::NAME, WF_Cat::DETAIL, WF_Cat::PICTUREBOOK_PATH}},
        {&kinds()[30], {WF_Rot::NAME, WF_Rot::DETAIL, WF_Rot::PICTUREBOOK_PATH}},
        {&kinds()[32], {WF_Snowbord::NAME, WF_Snowbord::DETAIL, WF_Snowbord::PICTUREBOOK_PATH}},
        {&kinds()[60], {WF_Frog::NAME, WF_Frog::DETAIL, WF_Frog::PICTUREBOOK_PATH}},
    };
    for (const auto& [kind, texts] : cases) {
        // Compared as text, not by address, so equal wording is enough here.
        EXPECT_STREQ(nameOf(*kind), texts[0]) << kind->className;
        EXPECT_STREQ(detailOf(*kind), texts[1]) << kind->className;
        EXPECT_EQ(kind->picturebookPath, texts[2]) << kind->className;
    }
    // Written out in full, because the comparisons above would still pass if the table and the
    // class changed together. The escapes fix the exact bytes of characters that are easily
    // mistaken for similar ones.
    EXPECT_STREQ(WF_Normal::DETAIL, "何の変哲もないごくごく\n普通のミジンコ。\nその辺にいっぱいいる。");
    EXPECT_STREQ(WF_Chocolate::DETAIL,
                 "あま\xE3\x80\x9Cい匂いただよう\n本命感がすごいミジンコ。\n義理ミジンコに\n敵視されている。");
    EXPECT_STREQ(WF_Plum::DETAIL, "\xEF\xBC\x93月に現れる\n梅の花香るミジンコ。\n桜と間違われがち。");
}

TEST(Catalogue, AllNamesAndDescriptionsAreByteForByte) {
    // FNV-1a over every name and description, each followed by a zero byte, in kind order. The
    // line breaks are left out: where the descriptions break is checked on its own.
    std::uint64_t hash = 0xcbf29ce484222325u;
    auto feed = [&hash](const char* text) {
        // The loop has no condition of its own because the closing zero has to be hashed before it
        // stops. That zero marks where a text ends: "ab" then "c" gives other input than "a" then
        // "bc".
        for (const char* c = text;; ++c) {
            if (*c == '\n') continue;
            // The cast keeps bytes of 0x80 and above from being sign-extended, which would alter
            // the upper bits of the hash on platforms where char is signed. The multiplication is
            // meant to wrap at 64 bits.
            hash = (hash ^ static_cast<unsigned char>(*c)) * 0x100000001b3u;
            if (*c == '\0') break;
        }
    };
    for (const WF_KindRecord& kind : kinds()) {
        feed(nameOf(kind));
        feed(detailOf(kind));
    }
    // Any changed byte other than a line break alters this value, as does a new order of the
    // kinds. It has to be computed anew when a text is changed on purpose.
    EXPECT_EQ(hash, 0x6cb8d190a8f109e0u);
}

TEST(Catalogue, DescriptionsKeepTheirLineBreaks) {
    std::set<int> withEmptyLine;
    std::set<int> withFullWidthDigit;
    for (const WF_KindRecord& kind : kinds()) {
        const std::string detail = detailOf(kind);
        // Fatal, because back() on an empty string is undefined.
        ASSERT_FALSE(detail.empty());
        EXPECT_NE(detail.back(), '\n') << kind.className;
        if (detail.find("\n\n") != std::string::npos) withEmptyLine.insert(kind.id);
        // Full-width digits are U+FF10 to U+FF19: EF BC 90 to EF BC 99.
        for (std::size_t i = 0; i + 2 < detail.size(); ++i) {
            // Without the cast a signed char would be negative here and never equal 0xEF.
            const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(detail[at]); };
            if (byte(i) == 0xEF && byte(i + 1) == 0xBC && byte(i + 2) >= 0x90 && byte(i + 2) <= 0x99) {
                withFullWidthDigit.insert(kind.id);
            }
        }
    }
    // The exact sets of kinds, so that an empty line or a full-width digit that is lost fails the
    // test just as a new one does.
    EXPECT_EQ(withEmptyLine, (std::set<int>{7, 8, 21}));
    EXPECT_EQ(withFullWidthDigit, (std::set<int>{44, 48, 51, 52, 53, 54, 55}));
}

TEST(Catalogue, SpawnGroupsOfTheManageTable) {
    std::vector<std::set<int>> members(23);
    for (int k = 0; k < WF_Catalogue::kKindCount; ++k) {
        // Row 0 of the flat table holds each kind's group, and it must agree with the group in the
        // kind's record.
        const std::int32_t group = Table::manageTable[static_cast<std::size_t>(k)];
        EXPECT_EQ(group, kinds()[static_cast<std::size_t>(k)].group);
        // Both bounds are fatal because the group is the index into the 23 sets of members.
        ASSERT_GE(group, 0);
        ASSERT_LT(group, 23);
        members[static_cast<std::size_t>(group)].insert(k);
        for (int row = 1; row < Table::kRowCount; ++row) {
            // The entry for a row and kind lies at row * kColumnCount + k; in the columns of the
            // kinds, each row after the first must be zero.
            EXPECT_EQ(Table::manageTable[static_cast<std::size_t>(row * Table::kColumnCount + k)], 0);
        }
    }
    EXPECT_EQ(members[0], (std::set<int>{0, 30}));
    EXPECT_EQ(members[1].size(), 14u);
    EXPECT_EQ(members[2].size(), 10u);
    EXPECT_EQ(members[3], (std::set<int>{22, 25, 26, 27, 29}));
    // The seasonal groups hold the seasonal kinds only, January's three groups first.
    EXPECT_EQ(members[4], (std::set<int>{31}));
    EXPECT_EQ(members[6], (std::set<int>{34, 35}));
    EXPECT_EQ(members[19], (std::set<int>{55}));
    EXPECT_EQ(members[22], (std::set<int>{59, 60}));
    // With the sizes above this settles the split. Kinds 0 to 30 may not be in group 4 or later,
    // so these 31 kinds fill groups 0 to 3 exactly: 2 + 14 + 10 + 5 = 31.
    for (std::size_t group = 4; group < members.size(); ++group) {
        EXPECT_FALSE(members[group].empty()) << group;
        for (int k : members[group]) EXPECT_GE(k, 31) << group;
    }
}

TEST(Catalogue, TheRottenKindNeitherEscapesNorRots) {
    EXPECT_FALSE(WF_Rot::isDropOut());
    // Zero, a tiny, an ordinary and a negative time: the answer must not depend on the time at
    // all.
    for (long now : {0L, 1L, 1773144000L, -5L}) EXPECT_FALSE(WF_Rot::isRotted(now));
}

TEST(Catalogue, ListingHasOneTabbedLinePerKind) {
    std::ostringstream out;
    writeCatalogue(out, Language::Japanese);
    std::istringstream lines(out.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        // Fatal, since the fields are read by index below. A tab inside a text would show up here
        // as a seventh field.
        ASSERT_EQ(fields.size(), 6u) << line;
        // The line's position selects the record, so the listing has to be in kind order.
        const WF_KindRecord& kind = kinds()[static_cast<std::size_t>(count)];
        EXPECT_EQ(fields[0], std::to_string(kind.id));
        EXPECT_EQ(fields[1], kind.className);
        EXPECT_EQ(fields[2], std::to_string(kind.price));
        EXPECT_EQ(fields[3], std::to_string(kind.group));
        EXPECT_EQ(fields[4], nameOf(kind));
        ++count;
    }
    EXPECT_EQ(count, 61);
    // The description, the sixth field, is not compared in the loop, so it is checked here. Its
    // line breaks are written as a backslash and an n, which keeps each kind on a single line.
    EXPECT_NE(out.str().find("7\tWF_Cat\t20\t1\t猫ミジンコ\t猫にとてもよく\\n似ているが猫ではない。\\n鳴き声は「ニャー」\\n\\n猫ではない。\n"),
              std::string::npos);
}

}  // namespace
