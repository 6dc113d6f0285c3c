#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/engine.h"
#include "engine/headless_platform.h"

namespace sdl_testing {

// A temporary assets folder holding pictures the test makes itself, and a headless engine
// (memory store, settable clock, recorded audio and ads) reading from it.
class TestAssets {
public:
    TestAssets();
    ~TestAssets();
    TestAssets(const TestAssets&) = delete;
    TestAssets& operator=(const TestAssets&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // A PNG of one colour.
    void addPicture(const std::string& assetPath, int width, int height, SDL_Color color);
    void addFile(const std::string& assetPath, const std::string& bytes);
    // The M+ font of the system, under the path the game names.
    static constexpr const char* kFontPath = "fonts/rounded-x-mplus-1m-bold.ttf";
    bool addGameFont();

    // Starts the engine over the folder; the pictures it draws must exist by then.
    engine::Engine& startEngine(std::int64_t clockStart = 1773144000);
    engine::SettableClock& clock() { return *clock_; }
    engine::HeadlessPlatform& platform() { return *platform_; }

private:
    std::filesystem::path root_;
    engine::SettableClock* clock_ = nullptr;
    engine::HeadlessPlatform* platform_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace sdl_testing
