/*
 * Walks through the tutorial from the help button to its last page and checks that a page with a
 * missing picture removes itself. The fixture builds a scene whose layer counts the touches that
 * get through, but the scene goes on the stage only when a test calls run(), so that a page can be
 * added before or after that moment. As each button press replaces the page, pages() and
 * onlyPage() look it up again among the layer's children. firstTime() reads the saved flag that
 * tells whether the tutorial was finished.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/node.h"
#include "save/save_data.h"
#include "support/headless_stage.h"
#include "ui/button_tutorial.h"
#include "ui/tutorial.h"

namespace {

// A tank view stand-in: a layer whose own listener counts the touches that reach it.
class TutorialTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene_ = engine::Scene::create();
        layer_ = scene_->addChild(engine::Layer::create());
        auto listener = std::make_shared<engine::TouchListener>();
        listener->swallowTouches = true;
        listener->onTouchBegan = [this](const engine::Touch&) {
            ++screenTouches;
            return true;
        };
        layer_->addTouchListener(listener);
    }

    // Gives the scene away, so it can be called once per test; layer_ stays usable because the
    // scene on the stage now owns it.
    void run() { world().stage().runWithScene(std::move(scene_)); }

    std::vector<Popup_TutorialPage*> pages() const {
        std::vector<Popup_TutorialPage*> found;
        for (const auto& child : layer_->children()) {
            if (auto* page = dynamic_cast<Popup_TutorialPage*>(child.get())) found.push_back(page);
        }
        return found;
    }

    // The one page on screen, checked to be of the expected class and at z-order 1000.
    template <class Page>
    Page* onlyPage() const {
        const std::vector<Popup_TutorialPage*> shown = pages();
        EXPECT_EQ(shown.size(), 1u);
        // EXPECT_EQ does not leave the function, so this return guards the access to shown[0]. A
        // page of another class also gives nullptr, through the cast, and callers have to check
        // for it.
        if (shown.size() != 1) return nullptr;
        EXPECT_EQ(shown[0]->localZOrder(), 1000);
        return dynamic_cast<Page*>(shown[0]);
    }

    // The button's position is relative to the page picture, while a tap needs world coordinates.
    static engine::Vec2 buttonCentre(const Popup_TutorialPage& page) {
        return page.pageSprite()->convertToWorldSpace(page.buttonSprite()->position());
    }

    // A flag that was never written reads as 0, the same as an unfinished tutorial.
    int firstTime() { return world().store().getInt(SaveKey::kFirstTime, 0); }

    std::unique_ptr<engine::Scene> scene_;
    engine::Layer* layer_ = nullptr;
    int screenTouches = 0;
};

TEST_F(TutorialTest, HelpButtonLeadsThroughThreePagesAndFinishesTheTutorial) {
    run();
    Button_Tutorial help(*layer_);
    ASSERT_NE(help.sprite(), nullptr);
    EXPECT_EQ(help.sprite()->picturePath(), Button_Tutorial::kPicturePath);
    EXPECT_EQ(help.position(), (engine::Vec2{540, 1294}));
    EXPECT_TRUE(help.sprite()->children().empty());

    // Called directly and not through a tap, so the touch counts below come from the pages alone.
    help.tapAction();
    struct Step {
        const char* page;
        const char* button;
    };
    const Step steps[] = {
        {"Image/Tutorial/Tutorial_1.png", "Image/Tutorial/TutorialNext.png"},
        {"Image/Tutorial/Tutorial_2.png", "Image/Tutorial/TutorialNext.png"},
        {"Image/Tutorial/Tutorial_3.png", "Image/Tutorial/TutorialEnd.png"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.page);
        // Asked for by the base class, because the loop tells the three pages apart by their
        // pictures.
        Popup_TutorialPage* page = onlyPage<Popup_TutorialPage>();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->pageSprite(), nullptr);
        ASSERT_NE(page->buttonSprite(), nullptr);
        EXPECT_EQ(page->pageSprite()->picturePath(), step.page);
        EXPECT_EQ(page->buttonSprite()->picturePath(), step.button);
        EXPECT_EQ(page->pageSprite()->position(), (engine::Vec2{375, 667}));
        const engine::Size size = page->pageSprite()->contentSize();
        EXPECT_EQ(page->buttonSprite()->position(),
                  (engine::Vec2{size.width * 0.5f, size.height / 7.0f}));

        // A tap beside the button changes nothing and reaches nothing beneath.
        const engine::Vec2 centre = buttonCentre(*page);
        // Half the width in whole points: a button 201 wide gives 100, so a tap 100 right of the
        // centre still hits and one at 101 misses.
        const float halfWidth = static_cast<float>(static_cast<int>(page->buttonSprite()->contentSize().width) / 2);
        world().tap({centre.x + halfWidth + 1.0f, centre.y});
        world().tap({375, 1300});
        // Compares the pointer, so a page that closed and was replaced by a new one would fail
        // here.
        EXPECT_EQ(pages(), std::vector<Popup_TutorialPage*>{page});
        EXPECT_EQ(firstTime(), 0);

        // Exactly on the button's edge, which still counts as a hit. It opens the page for the
        // next round or, on the third page, ends the tutorial.
        world().tap({centre.x + halfWidth, centre.y});
    }
    EXPECT_TRUE(pages().empty());
    EXPECT_EQ(firstTime(), 1);
    EXPECT_EQ(screenTouches, 0);
    EXPECT_TRUE(world().audio().effects.empty());
    // One preload for each of the three pages, though none of them played its sound.
    EXPECT_EQ(world().audio().preloaded.size(), 3u);

    world().tap({375, 1300});
    EXPECT_EQ(screenTouches, 1);

    // Finished or not, the help button opens the first page again.
    help.tapAction();
    EXPECT_NE(onlyPage<Popup_Tutorial1>(), nullptr);
}

TEST_F(TutorialTest, NextPagesGoToTheSceneOfTheFirstPage) {
    // A first page shown on another node than the scene it was given.
    engine::Node* other = layer_->addChild(engine::Node::create());
    run();
    auto first = std::make_unique<Popup_Tutorial1>();
    first->setSoundPath(Popup::kButtonSoundPath);
    // The page is given layer_ here but is added to other below, which keeps apart the node it was
    // given and the node it hangs on.
    first->setScene(layer_);
    first->init();
    Popup_Tutorial1* page = other->addChild(std::move(first), 1000);
    world().tap(buttonCentre(*page));
    // The first page left its own parent, and the second one appeared in the node passed to
    // setScene.
    EXPECT_TRUE(other->children().empty());
    EXPECT_NE(onlyPage<Popup_Tutorial2>(), nullptr);
}

// Pages whose pictures are missing, as on a broken install.
class PageWithoutButton : public Popup_Tutorial1 {
protected:
    // Only the path differs, so the load fails while the rest of Popup_Tutorial1 runs as usual.
    const char* buttonPicturePath() const override { return "Image/Tutorial/NoSuchButton.png"; }
};

class LastPageWithoutPicture : public Popup_Tutorial3 {
protected:
    const char* pagePicturePath() const override { return "Image/Tutorial/NoSuchPage.png"; }
};

// The parameter of one broken page test. It holds a function that makes the page and not the page
// itself, because test parameters are copied and a unique_ptr cannot be.
struct BrokenPageCase {
    const char* name;
    std::unique_ptr<Popup_TutorialPage> (*make)();
    bool sceneRunsFirst;
    // 1 for a last page, which finishes the tutorial even when it could not be shown, and 0 for a
    // first page, which must leave it unfinished.
    int firstTimeAfter;
};

class BrokenTutorialPageTest : public TutorialTest, public ::testing::WithParamInterface<BrokenPageCase> {};

TEST_P(BrokenTutorialPageTest, ClosesItselfInsteadOfBlockingTheTank) {
    const BrokenPageCase& c = GetParam();
    if (c.sceneRunsFirst) run();
    std::unique_ptr<Popup_TutorialPage> page = c.make();
    page->setSoundPath(Popup::kButtonSoundPath);
    page->init();
    layer_->addChild(std::move(page), 1000);
    // The page is already in the layer here, so its closing has to work across the start of the
    // scene as well.
    if (!c.sceneRunsFirst) run();

    EXPECT_TRUE(world().logged("画像読み込み失敗"));
    EXPECT_TRUE(pages().empty());
    EXPECT_EQ(firstTime(), c.firstTimeAfter);
    // Reaches the screen only if the broken page took its listener along.
    world().tap({375, 667});
    EXPECT_EQ(screenTouches, 1);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    MissingPictures, BrokenTutorialPageTest,
    ::testing::Values(
        BrokenPageCase{"FirstPageWithoutButton",
                       []() -> std::unique_ptr<Popup_TutorialPage> { return std::make_unique<PageWithoutButton>(); },
                       true, 0},
        BrokenPageCase{"LastPageWithoutPicture",
                       []() -> std::unique_ptr<Popup_TutorialPage> { return std::make_unique<LastPageWithoutPicture>(); },
                       true, 1},
        // The tank view adds its first-run page before its scene is on the stage.
        BrokenPageCase{"LastPageAddedBeforeTheSceneRuns",
                       []() -> std::unique_ptr<Popup_TutorialPage> { return std::make_unique<LastPageWithoutPicture>(); },
                       false, 1}),
    [](const ::testing::TestParamInfo<BrokenPageCase>& info) { return std::string(info.param.name); });

}  // namespace
