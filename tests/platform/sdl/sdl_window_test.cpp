#include <cstring>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/house_banner.h"
#include "game/game_scene.h"
#include "model/table.h"
#include "model/wf_manager.h"
#include "platform/sdl/dummy_video.h"
#include "platform/sdl/sdl_window.h"
#include "save/save_data.h"
#include "support/headless_stage.h"

namespace {

// Two real windows on SDL's dummy video driver, drawn in software into the window's own pixel
// format and at the window's size, where every picture is scaled: one with the backdrop and the
// scaled copies, one drawing every layer and scaling as it draws.
class SdlWindowTest : public sdl_testing::DummyVideoTest {
protected:
    void SetUp() override {
        DummyVideoTest::SetUp();
        if (IsSkipped()) return;
        for (auto* window : {&cached_, &everyLayer_}) {
            *window = openWindow();
            ASSERT_NE(*window, nullptr);
        }
        everyLayer_->scene().setBackdropEnabled(false);
        everyLayer_->scene().setScaledCopiesEnabled(false);
    }
    void TearDown() override {
        cached_.reset();
        everyLayer_.reset();
        DummyVideoTest::TearDown();
    }

    // The number of pixels that differ between what the two windows show.
    static int differingPixels(SDL_Window* one, SDL_Window* other) {
        SDL_Surface* a = SDL_GetWindowSurface(one);
        SDL_Surface* b = SDL_GetWindowSurface(other);
        if (a == nullptr || b == nullptr || a->w != b->w || a->h != b->h) return -1;
        int differing = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* rowA = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
            const auto* rowB = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w * a->format->BytesPerPixel; x += a->format->BytesPerPixel) {
                if (std::memcmp(rowA + x, rowB + x, a->format->BytesPerPixel) != 0) ++differing;
            }
        }
        return differing;
    }

    std::unique_ptr<sdl::SdlWindow> cached_;
    std::unique_ptr<sdl::SdlWindow> everyLayer_;
};

TEST_F(SdlWindowTest, TheTankViewLooksTheSameInAWindowWithTheBackdrop) {
    Table::init();
    WF_Manager::resetProbability();
    WF_Manager::rotPurchase = 0;
    WF_Manager::createPurchase = 0;
    world().store().setInt(SaveKey::kFirstTime, 1);
    world().store().setInt(SaveKey::kEventMonth, 2);
    world().stage().runWithScene(GameScene::createScene());
    const engine::Size size = cached_->size();
    ASSERT_LT(size.height, 1334.0f) << "the dummy display is smaller than the design, so pictures are scaled";

    for (int frame = 0; frame < 40; ++frame) {
        if (frame == 20) {
            auto* game = dynamic_cast<GameScene*>(world().stage().runningScene()->children().front().get());
            game->getCoin(77);
        }
        world().runFrames(1);
        cached_->present(world().stage(), nullptr);
        everyLayer_->present(world().stage(), nullptr);
        ASSERT_EQ(differingPixels(cached_->sdlWindow(), everyLayer_->sdlWindow()), 0) << "frame " << frame;
    }
    EXPECT_GT(cached_->scene().backdropNodes(), 10u);
}

// A switch of language changes the banner's line while the window keeps its size: the window
// that drew the old line shows the new one, as a window that never drew the old line does.
TEST_F(SdlWindowTest, TheBannerShowsItsNewLineAfterASwitchOfLanguage) {
    const std::string lineBefore = engine::HouseBannerAds::text();
    engine::HouseBannerAds ads({"34816", "135002", "1"});
    ads.registerSpotInline("34816", "135002", "1");
    ads.show("1", 1, 1, 0, true);
    world().stage().runWithScene(engine::Scene::create());

    engine::HouseBannerAds::setText("Play with water fleas!");
    cached_->present(world().stage(), &ads);
    engine::HouseBannerAds::setText("ミジンコと遊ぼう！");
    cached_->present(world().stage(), &ads);
    everyLayer_->present(world().stage(), &ads);
    engine::HouseBannerAds::setText(lineBefore);
    EXPECT_EQ(differingPixels(cached_->sdlWindow(), everyLayer_->sdlWindow()), 0);
}

}  // namespace
