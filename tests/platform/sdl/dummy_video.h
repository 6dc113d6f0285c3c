#pragma once

#include <memory>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/font_library.h"
#include "platform/sdl/sdl_window.h"
#include "support/headless_stage.h"

namespace sdl_testing {

// A headless stage with SDL's dummy video driver started, for tests that open real windows drawn
// in software. A test whose SetUp calls this one returns at once when IsSkipped(); it closes its
// windows before calling TearDown, since they use the fonts.
class DummyVideoTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no dummy video: " << SDL_GetError();
        videoStarted_ = true;
        fonts_ = std::make_unique<sdl::FontLibrary>(world().platform().assets());
    }
    void TearDown() override {
        fonts_.reset();
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        HeadlessTest::TearDown();
    }

    // A window of the design size, drawn in software.
    std::unique_ptr<sdl::SdlWindow> openWindow() {
        return sdl::SdlWindow::open("test", {750, 1334}, sdl::RendererChoice::Software,
                                       world().platform().assets(), *fonts_);
    }

private:
    bool videoStarted_ = false;
    std::unique_ptr<sdl::FontLibrary> fonts_;
};

}  // namespace sdl_testing
