#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "common/scene_flow.h"
#include "engine/house_banner.h"
#include "engine/scene_inspection.h"
#include "support/headless_stage.h"
#include "texts/language.h"

namespace {

class LanguageSwitchTest : public testing_support::HeadlessTest {
protected:
    // The language is the process's: every test leaves it as the game starts, in Japanese.
    void TearDown() override {
        Languages::choose(Language::Japanese);
        HeadlessTest::TearDown();
    }

    // Launches as a platform does: the system's language first, then the app.
    void launch(AppDelegate& app, Language system) {
        Languages::choose(system);
        ASSERT_TRUE(app.applicationDidFinishLaunching());
    }

    void showScreen(Screen screen) {
        SceneFlow::fadeTo(screen);
        world().runFor(SceneFlow::kFadeSeconds + 0.5);
    }

    // The labels the running scene draws, by their text.
    std::set<std::string> shownTexts() {
        std::set<std::string> texts;
        for (const engine::DrawnNode& drawn : engine::drawnNodes(*world().stage().runningScene())) {
            if (drawn.node->kind() == engine::NodeKind::Label) {
                texts.insert(static_cast<const engine::Label&>(*drawn.node).text());
            }
        }
        return texts;
    }

    // The drawn label of that text; nothing when none shows it.
    const engine::Label* shownLabel(const std::string& text) {
        for (const engine::DrawnNode& drawn : engine::drawnNodes(*world().stage().runningScene())) {
            if (drawn.node->kind() != engine::NodeKind::Label) continue;
            const auto& label = static_cast<const engine::Label&>(*drawn.node);
            if (label.text() == text) return &label;
        }
        return nullptr;
    }
};

// The player's choice in the store wins over the system's language; an empty one is none, and
// a stored value that is no language is logged and leaves the system's.
TEST_F(LanguageSwitchTest, TheStoredChoiceWinsOverTheSystemsAtLaunch) {
    struct Case {
        std::optional<std::string> stored;
        Language system;
        Language shown;
        const char* banner;
    };
    const Case cases[] = {
        {std::nullopt, Language::English, Language::English, "Play with water fleas!"},
        {std::nullopt, Language::Japanese, Language::Japanese, "ミジンコ水槽で あそぼう！"},
        {"ja", Language::English, Language::Japanese, "ミジンコ水槽で あそぼう！"},
        {"en", Language::Japanese, Language::English, "Play with water fleas!"},
        {"english", Language::Japanese, Language::Japanese, "ミジンコ水槽で あそぼう！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("nothing stored"));
        world().store().setText("LANGUAGE", c.stored.value_or(""));
        world().clearLog();
        AppDelegate app;
        launch(app, c.system);
        EXPECT_EQ(app.language(), c.shown);
        EXPECT_EQ(engine::HouseBannerAds::text(), c.banner);
        EXPECT_EQ(world().logged("the stored language is neither ja nor en: keeping ja"), c.stored == "english");
    }
}

// A switch is kept: the next start speaks the chosen language whatever the system's is. (The
// splash shows no words, so it simply goes on.)
TEST_F(LanguageSwitchTest, ASwitchIsKeptForTheNextStart) {
    AppDelegate app;
    launch(app, Language::Japanese);
    const engine::Scene* splash = world().stage().runningScene();
    app.setLanguage(Language::English);
    EXPECT_EQ(world().store().getText("LANGUAGE", ""), "en");
    EXPECT_EQ(world().stage().runningScene(), splash);

    world().reopenStore();
    AppDelegate restarted;
    launch(restarted, Language::Japanese);
    EXPECT_EQ(restarted.language(), Language::English);
}

// A switch while playing rebuilds the screen the player is on in the new language, through the
// fade.
TEST_F(LanguageSwitchTest, ASwitchWhilePlayingAppliesAtOnce) {
    AppDelegate app;
    launch(app, Language::Japanese);
    showScreen(Screen::PictureBook);
    ASSERT_TRUE(shownTexts().count("戻る"));

    app.setLanguage(Language::English);
    world().runFor(SceneFlow::kFadeSeconds + 0.5);
    EXPECT_EQ(world().stage().runningScene()->name(), "picturebook");
    const std::set<std::string> english = shownTexts();
    EXPECT_TRUE(english.count("Back"));
    EXPECT_TRUE(english.count("Next"));
    EXPECT_FALSE(english.count("戻る"));
    // "Next" is wider than 次: it is drawn smaller to stay on its round button.
    const engine::Label* next = shownLabel("Next");
    ASSERT_NE(next, nullptr);
    EXPECT_LE(next->contentSize().width * next->scaleX(), 48.0f);

    for (const auto& [screen, name] : {std::pair{Screen::Shop, "shop"}, std::pair{Screen::Game, "game"}}) {
        showScreen(screen);
        const engine::Scene* before = world().stage().runningScene();
        app.setLanguage(Language::Japanese);
        world().runFor(SceneFlow::kFadeSeconds + 0.5);
        EXPECT_NE(world().stage().runningScene(), before) << name << " is built again";
        EXPECT_EQ(world().stage().runningScene()->name(), name);
    }
    EXPECT_EQ(world().store().getText("LANGUAGE", ""), "ja");
}

}  // namespace
