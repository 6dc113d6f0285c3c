/*
 * Checks what the detail popup of the picture book shows for a kind: its texts, their places and
 * fonts, and how stored dates and counts turn into words. Each test first puts a found kind into
 * the store, except the one for a number that names no kind. The popup is then either opened by
 * taps, through openDetailOf, or built directly with initWithKind where only its content matters.
 * partsOf then takes the popup apart so that the labels can be read. Tests that expect a fixed
 * date also fix the time zone, since dates are shown in local time.
 */
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "common/game_font.h"
#include "common/sound.h"
#include "picturebook/detail.h"
#include "picturebook/picture_book_fixture.h"
#include "save/time_manager.h"

namespace picturebook_test {
namespace {

// Sets the process's time zone for one test and puts the old one back.
class ZoneForTest {
public:
    explicit ZoneForTest(const char* zone) {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneForTest() {
        if (old_) {
            ::setenv("TZ", old_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    // A copy would put the old zone back a second time, possibly after another test had set its
    // own.
    ZoneForTest(const ZoneForTest&) = delete;
    ZoneForTest& operator=(const ZoneForTest&) = delete;

private:
    // Empty when TZ was not set at all. The destructor then removes the variable, because a TZ set
    // to an empty string is not the same as none.
    std::optional<std::string> old_;
};

class DetailPopupTest : public PictureBookTest {
protected:
    // Opens the book, turns to the kind's page and taps its slot.
    Popup_PictureBook* openDetailOf(int kind) {
        // The kind must be in the store before this call, because a page reads its slots when it
        // is shown. Kind 60 takes 10 turns and then slot 0; kind 0 takes no turn. The result is
        // null when the tap opened nothing, so callers check it first.
        openBook();
        for (int page = 0; page < kind / 6; ++page) world().tap(nextButton());
        world().tap(slotCentre(kind % 6));
        return openPopup();
    }
};

TEST_F(DetailPopupTest, ShowsTheKindsPictureNumberNameDescriptionDateAndCountInTheirPlaces) {
    // Three days before the start time, so a popup that showed the current date instead would
    // fail.
    const std::int64_t discovered = testing_support::kStartTime - 86400 * 3;
    found(0, discovered, 3);
    Popup_PictureBook* popup = openDetailOf(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(world().logged("ID:0でポップアップを作成します"));
    EXPECT_TRUE(world().logged("ID:0番の詳細を表示"));

    const PopupParts parts = partsOf(*popup);
    ASSERT_NE(parts.frame, nullptr);
    // The date is the last part partsOf fills in, so this check also catches a frame that does not
    // hold exactly six children.
    ASSERT_NE(parts.date, nullptr);
    ASSERT_NE(parts.picture, nullptr);
    EXPECT_EQ(parts.frame->picturePath(), Popup_PictureBook::kFramePicturePath);
    EXPECT_FLOAT_EQ(parts.frame->scaleX(), 1.6f);
    EXPECT_FLOAT_EQ(parts.frame->scaleY(), 1.6f);
    EXPECT_EQ(parts.frame->position(), (engine::Vec2{375.0f, 667.0f}));

    EXPECT_EQ(parts.picture->picturePath(), "Image/WaterFlea/WF0/zukan_0.png");
    // The number shown counts from 1, while kinds count from 0.
    EXPECT_EQ(parts.number->text(), "No.1");
    EXPECT_EQ(parts.name->text(), "ミジンコ");
    EXPECT_EQ(parts.detail->text(), "何の変哲もないごくごく\n普通のミジンコ。\nその辺にいっぱいいる。");
    // The expected text comes from the same conversion, so this check holds in whatever time zone
    // the test runs.
    EXPECT_EQ(parts.date->text(), "発見日：" + TimeManager::convertTimeToString(discovered));
    EXPECT_EQ(parts.count->text(), "捕獲数：3匹");

    const float w = parts.frame->contentSize().width;
    const float h = parts.frame->contentSize().height;
    struct Placed {
        const engine::Node* node;
        engine::Vec2 anchor;
        engine::Vec2 position;
    };
    const float countHeight = parts.count->contentSize().height;
    // Places are in the frame's own unscaled points, so the scale of 1.6 plays no part. The date
    // stands on top of the count, whose lower edge is at 30: its upper edge is at countHeight +
    // 30, and a gap of 10 gives countHeight + 40.
    const Placed expected[] = {
        {parts.picture, {0.5f, 0.5f}, {w * 0.5f, h * 0.5f + 85.0f}},
        {parts.detail, {0.5f, 0.5f}, {w * 0.5f, h * 0.5f - 100.0f}},
        {parts.number, {0.0f, 1.0f}, {30.0f, h - 30.0f}},
        {parts.name, {1.0f, 1.0f}, {w - 30.0f, h - 30.0f}},
        {parts.count, {1.0f, 0.0f}, {w - 30.0f, 30.0f}},
        {parts.date, {1.0f, 0.0f}, {w - 30.0f, countHeight + 40.0f}},
    };
    for (const Placed& part : expected) {
        EXPECT_EQ(part.node->anchorPoint(), part.anchor);
        EXPECT_EQ(part.node->position(), part.position);
    }
    // The panel's dotted border runs about 21 points inside its edge: no text may touch it.
    constexpr float kClearOfTheBorder = 25.0f;
    for (const engine::Label* label : {parts.number, parts.name, parts.count, parts.date}) {
        const engine::Size size = label->contentSize();
        // The anchor is a fraction of the label's size, so the lower left corner lies that
        // fraction before the position. A name 120 wide, anchored at 1 and placed at w - 30,
        // begins at w - 150.
        const float left = label->position().x - label->anchorPoint().x * size.width;
        const float bottom = label->position().y - label->anchorPoint().y * size.height;
        EXPECT_GE(left, kClearOfTheBorder) << label->text();
        EXPECT_GE(bottom, kClearOfTheBorder) << label->text();
        EXPECT_LE(left + size.width, w - kClearOfTheBorder) << label->text();
        EXPECT_LE(bottom + size.height, h - kClearOfTheBorder) << label->text();
    }
    for (const engine::Label* label : {parts.detail, parts.number, parts.name, parts.count, parts.date}) {
        EXPECT_EQ(label->fontPath(), GameFont::kPath);
        EXPECT_EQ(label->color(), engine::kBlack);
        EXPECT_EQ(label->alignment(), engine::TextAlignment::Left);
        EXPECT_EQ(label->verticalAlignment(), engine::VerticalAlignment::Top);
        EXPECT_FLOAT_EQ(label->fontSize(), label == parts.count || label == parts.date ? 15.0f : 30.0f);
    }
}

TEST_F(DetailPopupTest, DiscoveryDateIsTheLocalDateOfTheStoredTime) {
    struct Case {
        // A POSIX zone string counts the hours to be added to local time to get UTC, so JST-9 is
        // nine hours ahead of UTC.
        const char* zone;
        std::int64_t time;
        const char* shown;
    };
    // 2026-03-09 23:30 UTC is already the 10th in Tokyo; 2040-01-01 12:00 UTC does not fit in
    // 32 bits.
    const Case cases[] = {
        {"UTC0", 1773099000, "発見日：2026年3月9日"},
        {"JST-9", 1773099000, "発見日：2026年3月10日"},
        {"UTC0", 2209032000, "発見日：2040年1月1日"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Lives for one pass of the loop, so each case starts again from the process's own zone.
        ZoneForTest zone(c.zone);
        found(12, c.time, 1);
        auto popup = std::make_unique<Popup_PictureBook>();
        popup->setSoundPath(SoundPath::kButton);
        ASSERT_TRUE(popup->initWithKind(12));
        ASSERT_NE(partsOf(*popup).date, nullptr);
        EXPECT_EQ(partsOf(*popup).date->text(), c.shown);
    }
}

TEST_F(DetailPopupTest, StoredValuesOutOfRangeShowUnknownAnd0Caught) {
    struct Case {
        // Chooses how the date is stored: as a 64-bit value, or as a 32-bit one that has to be
        // read without its sign. Stored wide, -1 is the last second of 1969; stored narrow, it
        // reads as 4294967295, which falls in 2106.
        bool wide;
        std::int64_t discovered;
        // Negative counts are shown as 0, while the largest 32-bit count is printed in full.
        std::int32_t caught;
        const char* date;
        const char* count;
    };
    // In UTC. A 32-bit date is the clock cut to 32 bits: a negative one was after 2038.
    const Case cases[] = {
        {true, std::numeric_limits<std::int64_t>::max(), -1, "発見日：不明", "捕獲数：0匹"},
        {true, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int32_t>::min(), "発見日：不明",
         "捕獲数：0匹"},
        {true, 253402300800, std::numeric_limits<std::int32_t>::max(), "発見日：不明", "捕獲数：2147483647匹"},
        {true, -1, 0, "発見日：1969年12月31日", "捕獲数：0匹"},
        {false, -1, 7, "発見日：2106年2月7日", "捕獲数：7匹"},
        {false, std::numeric_limits<std::int32_t>::min(), 7, "発見日：2038年1月19日", "捕獲数：7匹"},
        {false, 1773099000, 7, "発見日：2026年3月9日", "捕獲数：7匹"},
    };
    ZoneForTest zone("UTC0");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.wide ? "int64 " : "int ") << c.discovered << ", " << c.caught);
        // With a date of 0, found marks the kind but writes no date, which leaves the date key to
        // be written below in the width the case asks for. The count is overwritten as well.
        found(12, 0, 0);
        if (c.wide) {
            world().store().setInt64(SaveData::getRegisterDayKey(12), c.discovered);
        } else {
            // The cast loses nothing, because each case with wide set to false holds a value that
            // fits in 32 bits.
            world().store().setInt(SaveData::getRegisterDayKey(12), static_cast<std::int32_t>(c.discovered));
        }
        world().store().setInt(SaveData::getRegisterNumKey(12), c.caught);
        auto popup = std::make_unique<Popup_PictureBook>();
        popup->setSoundPath(SoundPath::kButton);
        ASSERT_TRUE(popup->initWithKind(12));
        const PopupParts parts = partsOf(*popup);
        ASSERT_NE(parts.date, nullptr);
        EXPECT_EQ(parts.date->text(), c.date);
        EXPECT_EQ(parts.count->text(), c.count);
        // Showing them changes nothing stored.
        EXPECT_EQ(world().store().getInt(SaveData::getRegisterNumKey(12), 0), c.caught);
    }
}

TEST_F(DetailPopupTest, AKindWithoutADiscoveryDateStillOpensAndSaysUnknown) {
    // A date of 0 makes found skip the date key, so the kind is registered but has no day of
    // discovery.
    found(60, 0, 0);
    Popup_PictureBook* popup = openDetailOf(60);
    ASSERT_NE(popup, nullptr);
    const PopupParts parts = partsOf(*popup);
    ASSERT_NE(parts.date, nullptr);
    EXPECT_EQ(parts.date->text(), "発見日：不明");
    EXPECT_EQ(parts.count->text(), "捕獲数：0匹");
    EXPECT_EQ(parts.number->text(), "No.61");
    EXPECT_EQ(parts.name->text(), "カエルミジンコ");
}

TEST_F(DetailPopupTest, ANumberThatNamesNoKindShowsThePlaceholderContent) {
    openBook();
    auto popup = std::make_unique<Popup_PictureBook>();
    popup->setSoundPath(SoundPath::kButton);
    // No slot of the book leads to 75, so the popup is built by hand. The content shown is a fixed
    // placeholder, with No.99 rather than No.76, while the log still names the number asked for.
    ASSERT_TRUE(popup->initWithKind(75));
    const PopupParts parts = partsOf(*popup);
    ASSERT_NE(parts.date, nullptr);
    EXPECT_EQ(parts.picture->picturePath(), Detail::kUnknownPicturePath);
    EXPECT_EQ(parts.number->text(), "No.99");
    EXPECT_EQ(parts.name->text(), "ミジンコの名前");
    EXPECT_EQ(parts.detail->text(), "登録されていないミジンコです。");
    EXPECT_EQ(parts.date->text(), "発見日：不明");
    EXPECT_TRUE(world().logged("ID:75番の詳細を表示"));
}

}  // namespace
}  // namespace picturebook_test
