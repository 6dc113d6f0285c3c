/*
 * Each case starts a headless stage, runs one screen for a frame and works out where a button's
 * picture lands in a window of a given shape. It then feeds a left click at or near that place to
 * SdlInput, as the window would. The count of button sounds tells whether the click arrived. A new
 * stage per case makes that count start at zero, and the same banner goes to the input and to the
 * layout computed here, so that both reckon with the same free area.
 */
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/title_scene.h"
#include "engine/house_banner.h"
#include "engine/scene_inspection.h"
#include "game/game_scene.h"
#include "picturebook/picture_book_scene.h"
#include "platform/sdl/sdl_input.h"
#include "save/save_data.h"
#include "shop/shop_scene.h"
#include "support/headless_stage.h"

namespace {

using engine::Size;
using engine::Vec2;

// The name goes only into the failure trace; the size is passed both to the layout and with each
// mouse event.
struct Shape {
    const char* name;
    Size window;
};

// Phones upright and sideways, desktop windows and browsers, tablets.
const Shape kShapes[] = {
    {"phone 390 x 844", {390, 844}},      {"phone 360 x 800", {360, 800}},
    {"phone 430 x 932", {430, 932}},      {"phone sideways 844 x 390", {844, 390}},
    {"window 1200 x 600", {1200, 600}},   {"browser 1280 x 720", {1280, 720}},
    {"tablet 820 x 1180", {820, 1180}},   {"tablet sideways 1180 x 820", {1180, 820}},
    {"square window 700 x 700", {700, 700}},
};

// One screen with the pictures of its buttons. A button is a part of a picture path, not a node
// name, because spriteShowing looks it up by substring.
struct ScreenButtons {
    const char* screen;
    // A function instead of a ready scene, since every combination of window and button needs a
    // scene of its own.
    std::unique_ptr<engine::Scene> (*create)();
    std::vector<const char*> buttons;
};

const ScreenButtons kScreens[] = {
    {"title", &TitleScene::createScene, {"Title/Start"}},
    {"tank view", &GameScene::createScene, {"Book_Button", "Food_Button", "Shop_Button", "Help2_Button"}},
    {"shop", &ShopScene::createScene,
     {"Back_bt", "Aquarium_Button", "Waterweed_Button", "Water_Button", "Objet_Button"}},
    {"picture book", &PictureBookScene::createScene, {"Back_bt", "R_bt", "L_bt"}},
};

// Starts from a zeroed event and fills in just what a click needs. The casts drop fractions, so
// 421.7 becomes 421 and a positive position moves by less than one pixel.
SDL_Event mouseButton(Uint32 type, Vec2 at) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
    return event;
}

// The drawn rectangle of a node in window coordinates (y down).
struct WindowRect {
    float left, top, right, bottom;
};

// Maps two opposite corners through the node's world transform and the letterbox. Scene y points
// up and window y down, so the lower left corner gives left and bottom, and the upper right one
// gives top and right. Two corners are enough only while the node is neither rotated nor mirrored.
WindowRect drawnInWindow(const engine::Node& node, const engine::Letterbox& box) {
    const engine::AffineTransform world = node.nodeToWorldTransform();
    const Size size = node.contentSize();
    const Vec2 lowerLeft = box.toOutput(world.apply({0, 0}));
    const Vec2 upperRight = box.toOutput(world.apply({size.width, size.height}));
    return {lowerLeft.x, upperRight.y, upperRight.x, lowerLeft.y};
}

// Gives the last match in the order of drawnNodes, or null when no drawn sprite has the text in
// its picture path. The node belongs to the scene, so the pointer is of use only while that scene
// lives.
const engine::Node* spriteShowing(const engine::Scene& scene, const std::string& picture) {
    const engine::Node* found = nullptr;
    for (const engine::DrawnNode& drawn : engine::drawnNodes(scene)) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(drawn.node);
        if (sprite != nullptr && sprite->picturePath().find(picture) != std::string::npos) found = sprite;
    }
    return found;
}

int buttonSounds(testing_support::HeadlessStage& world) {
    int count = 0;
    for (const auto& effect : world.audio().effects) {
        count += effect.path == "Sounds/SE/SE_Button.mp3" ? 1 : 0;
    }
    return count;
}

// With the banner showing, every button of every screen stands wholly inside the window and
// clear of the banner, and a click on it in the window reaches the button: its sound plays.
TEST(WindowShapesTest, EveryButtonOfEveryScreenIsVisibleAboveTheBannerAndTakesItsClick) {
    for (const Shape& shape : kShapes) {
        for (const ScreenButtons& screen : kScreens) {
            for (const char* picture : screen.buttons) {
                SCOPED_TRACE(std::string(shape.name) + ", " + screen.screen + ", " + picture);
                testing_support::HeadlessStage world;
                // Both values are stored before the scene is created, so they are in place for
                // anything it reads on creation.
                world.store().setInt(SaveKey::kFirstTime, 1);
                world.store().setInt(SaveKey::kEventMonth, 2);
                engine::HouseBannerAds banner({"1", "2", "3"});
                banner.registerSpotInline("1", "2", "3");
                banner.show("3", 1, 1, 0, true);
                sdl::SdlInput input(world.stage(), &banner, {});
                world.stage().runWithScene(screen.create());
                world.runFrames(1);

                const engine::Node* button = spriteShowing(*world.stage().runningScene(), picture);
                // A fatal check: it ends the whole test, because the lines below dereference the
                // button.
                ASSERT_NE(button, nullptr);
                const engine::Letterbox box = engine::fitBesideBanner({750, 1334}, shape.window, &banner);
                const WindowRect drawn = drawnInWindow(*button, box);
                // The banner's place follows from the window size alone. Window y grows downward,
                // so origin.y is its top edge, and a button is clear of it when its bottom is not
                // greater.
                const auto bannerArea = engine::HouseBannerAds::areaIn(shape.window);
                EXPECT_GE(drawn.left, 0.0f);
                EXPECT_GE(drawn.top, 0.0f);
                EXPECT_LE(drawn.right, shape.window.width);
                EXPECT_LE(drawn.bottom, bannerArea.origin.y) << "under the banner";

                const Vec2 centre{(drawn.left + drawn.right) * 0.5f, (drawn.top + drawn.bottom) * 0.5f};
                input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, centre), shape.window);
                input.handle(mouseButton(SDL_MOUSEBUTTONUP, centre), shape.window);
                // Exactly one sound: zero means the click missed, two that press and release both
                // set the button off.
                EXPECT_EQ(buttonSounds(world), 1);
            }
        }
    }
}

// A phone turned sideways shows the game at a quarter of its size, where the previous-page
// button's picture is 25 pixels wide; its touch area is a fingertip (44 pixels) wide and reaches
// into the bar beside the game.
TEST(WindowShapesTest, ASmallButtonTakesAFingertipOfClicksAroundItReachingIntoTheBar) {
    const Size sideways{844, 390};
    struct Case {
        float pixelsLeftOfCentre;
        bool taken;
    };
    // The picture is less than 26 pixels wide, so it ends under 13 from its centre, while a 44
    // pixel touch area ends at 22. Hence 0 hits the picture, 14 and 20 only the wider area, and 25
    // neither.
    const Case cases[] = {{0, true}, {14, true}, {20, true}, {25, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelsLeftOfCentre);
        testing_support::HeadlessStage world;
        engine::HouseBannerAds banner({"1", "2", "3"});
        // This banner is never shown, unlike in the test above.
        sdl::SdlInput input(world.stage(), &banner, {});
        world.stage().runWithScene(PictureBookScene::createScene());
        world.runFrames(1);
        const engine::Node* prev = spriteShowing(*world.stage().runningScene(), "L_bt");
        ASSERT_NE(prev, nullptr);
        const engine::Letterbox box = engine::fitBesideBanner({750, 1334}, sideways, &banner);
        const WindowRect drawn = drawnInWindow(*prev, box);
        // Keeps the cases meaningful: with a wider picture, 14 pixels could still lie on it and
        // would prove nothing about the touch area.
        ASSERT_LT(drawn.right - drawn.left, 26.0f);
        const Vec2 at{(drawn.left + drawn.right) * 0.5f - c.pixelsLeftOfCentre, (drawn.top + drawn.bottom) * 0.5f};
        input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, at), sideways);
        input.handle(mouseButton(SDL_MOUSEBUTTONUP, at), sideways);
        EXPECT_EQ(buttonSounds(world), c.taken ? 1 : 0);
    }
}

}  // namespace
