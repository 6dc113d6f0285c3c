#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "app/title_scene.h"
#include "common/game_font.h"
#include "engine/scene_inspection.h"
#include "model/wf_catalogue.h"
#include "platform/sdl/font_library.h"
#include "support/headless_stage.h"
#include "texts/texts.h"

namespace {

std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

// What a first-time player reads: every label drawn along the way from the title through the
// tutorial, the month's event, each bait's question and answer, the shop and its four lists,
// and the picture book.
class TextsOnScreen {
public:
    explicit TextsOnScreen(testing_support::HeadlessStage& world) : world_(world) {}

    void collect() {
        for (const engine::DrawnNode& drawn : engine::drawnNodes(*world_.stage().runningScene())) {
            if (const auto* label = dynamic_cast<const engine::Label*>(drawn.node)) texts.insert(label->text());
        }
    }

    void tapSprite(const std::string& picture) {
        const auto centre = engine::topmostSpriteCentre(*world_.stage().runningScene(), picture);
        ASSERT_TRUE(centre.has_value()) << picture;
        world_.tap(*centre);
        world_.runFor(0.5);
        collect();
    }

    void tapAt(engine::Vec2 point) {
        world_.tap(point);
        world_.runFor(0.5);
        collect();
    }

    void changeScreenBy(const std::string& picture) {
        tapSprite(picture);
        world_.runFor(1.5);
        collect();
    }

    std::set<std::string> texts;

private:
    testing_support::HeadlessStage& world_;
};

TEST(GameFontGlyphs, EveryCharacterTheGameDrawsHasItsGlyphInTheGameFont) {
    testing_support::HeadlessStage world;
    // Enough coins for every bait and item, so each answer is shown too.
    world.store().setInt("POSSESS_COIN", 999999);
    TextsOnScreen screen(world);
    world.stage().runWithScene(TitleScene::createScene());
    world.runFor(0.5);
    screen.collect();
    screen.changeScreenBy("Title/Start");
    screen.tapAt({375, 667});
    screen.tapSprite("TutorialNext");
    screen.tapSprite("TutorialNext");
    screen.tapSprite("TutorialEnd");
    for (const char* bait : {"Bait_1", "Bait_2", "Bait_3", "Bait_4", "Bait_5"}) {
        screen.tapSprite("Food_Button");
        screen.tapSprite(bait);
        screen.tapSprite("Bbt");
        screen.tapSprite("Close");
    }
    screen.changeScreenBy("Shop_Button");
    for (const char* family : {"Aquarium_Button", "Waterweed_Button", "Water_Button", "Objet_Button"}) {
        screen.tapSprite(family);
        screen.tapAt({375, 100});
    }
    screen.changeScreenBy("Back_bt");
    screen.changeScreenBy("Book_Button");
    ASSERT_GT(screen.texts.size(), 20u);

    // Every text of each language's tables: the kinds' names and descriptions, the items'
    // explanations, the bait's descriptions and the rest.
    for (const Language language : Languages::kAll) {
        for (const WF_KindRecord& kind : WF_Catalogue::getKinds()) {
            screen.texts.insert(Texts::kindName(kind.id, language));
            screen.texts.insert(Texts::kindDetail(kind.id, language));
        }
        for (std::size_t key = 0; key < kTextKeyCount; ++key) {
            screen.texts.insert(Texts::get(static_cast<TextKey>(key), language));
        }
    }

    engine::AssetLibrary assets(DAPHNIA_TEST_RESOURCES);
    sdl::FontLibrary fonts(assets);
    TTF_Font* font = fonts.font(GameFont::kPath, 30);
    ASSERT_NE(font, nullptr);
    std::set<std::string> missing;
    for (const std::string& text : screen.texts) {
        for (const char32_t point : codePoints(text)) {
            if (point == U'\n') continue;
            if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(point)) == 0) missing.insert(text);
        }
    }
    EXPECT_EQ(missing, std::set<std::string>{});
    // The note of kind No.22 starts with the reference mark, which M+ itself has not.
    EXPECT_NE(TTF_GlyphIsProvided32(font, U'※'), 0);
}

}  // namespace
