/*
 * Puts Popup_MonthlyEvent on a headless stage and checks the month it saves, the picture it shows
 * and how a touch removes it. SetUp gives each fixture test its own plain layer, and show() brings
 * popups onto it in the order sound path, init, addChild. shownPicture() reads the outcome back
 * from the layer's children, so the tests don't ask the popup about its own state. The choice of
 * picture is also checked alone, without a stage, through picturePathOf.
 */
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/node.h"
#include "save/save_data.h"
#include "support/headless_stage.h"
#include "ui/popup_monthly_event.h"
#include "ui/tutorial.h"

namespace {

class MonthlyEventTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        layer_ = world().runPlainLayer();
    }

    template <class P>
    P* show(int zOrder) {
        auto popup = std::make_unique<P>();
        popup->setSoundPath(Popup::kButtonSoundPath);
        popup->init();
        // addChild takes the ownership; the pointer it returns is good only as long as the popup
        // stays in the layer.
        return layer_->addChild(std::move(popup), zOrder);
    }

    // The event popup's picture, or nothing when no event popup is on screen.
    const engine::Sprite* shownPicture() const {
        for (const auto& child : layer_->children()) {
            if (dynamic_cast<Popup_MonthlyEvent*>(child.get()) == nullptr) continue;
            // A popup with no child or with several also gives nullptr, so a test that finds a
            // picture has found the popup's only child.
            if (child->children().size() != 1) return nullptr;
            return dynamic_cast<const engine::Sprite*>(child->children()[0].get());
        }
        return nullptr;
    }

    engine::Layer* layer_ = nullptr;
};

TEST_F(MonthlyEventTest, StoresAndShowsTheLocalMonth) {
    struct Case {
        std::int64_t now;
        // Counted from 0, so March is 2 and December is 11.
        int month;
        const char* picture;
    };
    const Case cases[] = {
        {testing_support::kStartTime, 2, "Image/Popup/Event_March.png"},  // 2026-03-10
        {1789473600, 8, "Image/Popup/Wait.png"},                          // 2026-09-15
        {1767225600, 0, "Image/Popup/Event_January.png"},                 // 2026-01-01 00:00
        {1798758000, 11, "Image/Popup/Wait.png"},                         // 2026-12-31 23:00
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        world().clock().set(c.now);
        // -1 is no month, so the check below passes only if the popup itself wrote the value.
        world().store().setInt(SaveKey::kEventMonth, -1);
        world().clearLog();
        show<Popup_MonthlyEvent>(1200);

        EXPECT_EQ(world().store().getInt(SaveKey::kEventMonth, -1), c.month);
        EXPECT_TRUE(world().logged("month : " + std::to_string(c.month)));
        const engine::Sprite* picture = shownPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->picturePath(), c.picture);
        EXPECT_EQ(picture->position(), (engine::Vec2{375, 667}));

        // Far from the picture's centre at (375, 667): a touch in the corner closes the popup too,
        // and without a sound.
        world().tap({5, 5});
        EXPECT_EQ(shownPicture(), nullptr);
        EXPECT_TRUE(world().audio().effects.empty());
    }
}

TEST(MonthlyEventPicture, OnlyJanuaryToJuneHaveTheirOwn) {
    const char* const expected[] = {
        "Image/Popup/Event_January.png", "Image/Popup/Event_February.png", "Image/Popup/Event_March.png",
        "Image/Popup/Event_April.png",   "Image/Popup/Event_May.png",      "Image/Popup/Event_June.png",
    };
    for (int month = 0; month < 6; ++month) {
        EXPECT_STREQ(Popup_MonthlyEvent::picturePathOf(month), expected[month]);
    }
    // 6, 7 and 11 are real months without a picture of their own; 12, -1 and 1000 are out of range
    // and get the same answer.
    for (const int month : {6, 7, 11, 12, -1, 1000}) {
        EXPECT_STREQ(Popup_MonthlyEvent::picturePathOf(month), "Image/Popup/Wait.png") << month;
    }
}

TEST_F(MonthlyEventTest, EventOverTheFirstTutorialPageTakesOnlyTheFirstTouch) {
    Popup_Tutorial1* page = show<Popup_Tutorial1>(1000);
    show<Popup_MonthlyEvent>(1200);
    // The point is on the page's button, so the first tap would turn the page if the event popup
    // let it through.
    const engine::Vec2 next = page->pageSprite()->convertToWorldSpace(page->buttonSprite()->position());

    world().tap(next);
    EXPECT_EQ(shownPicture(), nullptr);
    ASSERT_EQ(layer_->children().size(), 1u);
    EXPECT_EQ(layer_->children()[0].get(), page);

    world().tap(next);
    ASSERT_EQ(layer_->children().size(), 1u);
    EXPECT_NE(dynamic_cast<Popup_Tutorial2*>(layer_->children()[0].get()), nullptr);
}

}  // namespace
