/*
 * Gives each TestAssets its own temporary folder, fills it with generated pictures, raw files or
 * the font, and runs a headless engine over it. The folder is made in the constructor and removed
 * in the destructor, so the files live as long as the object.
 */
#include "platform/sdl/test_assets.h"

#include <atomic>
#include <fstream>

#include <SDL_image.h>
#include <unistd.h>

#include "engine/memory_store.h"
#include "engine/recording_ads.h"
#include "engine/recording_audio.h"
#include "platform/sdl/font_library.h"

namespace sdl_testing {

namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/opentype/mplus/Mplus1-Bold.otf";

std::filesystem::path freshDirectory() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test runs apart and the counter separates folders within one
    // process, as in "-4321-0" and "-4321-1".
    const auto dir = std::filesystem::temp_directory_path() /
                     ("daphnia-sdl-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so a folder left by an earlier run may bear the same name.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TestAssets::TestAssets() : root_(freshDirectory()) {}

TestAssets::~TestAssets() {
    // The engine reads from the folder, so it goes first; left to member destruction it would
    // outlive the files.
    engine_.reset();
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root_, ignored);
}

void TestAssets::addPicture(const std::string& assetPath, int width, int height, SDL_Color color) {
    const auto file = root_ / assetPath;
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, color.r, color.g, color.b, color.a));
    IMG_SavePNG(picture, file.c_str());
    SDL_FreeSurface(picture);
}

void TestAssets::addFile(const std::string& assetPath, const std::string& bytes) {
    const auto file = root_ / assetPath;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the caller goes on.
    std::ofstream(file, std::ios::binary) << bytes;
}

bool TestAssets::addGameFont() {
    std::error_code error;
    std::filesystem::create_directories((root_ / kFontPath).parent_path());
    std::filesystem::copy_file(kSystemFont, root_ / kFontPath,
                               std::filesystem::copy_options::overwrite_existing, error);
    // False when the copy fails, for instance because the system font is not installed.
    return !error;
}

engine::Engine& TestAssets::startEngine(std::int64_t clockStart) {
    auto platform = std::make_unique<engine::HeadlessPlatform>(engine::AssetLibrary(root_), sdl::FontLibrary::metricsFactory());
    auto clock = std::make_unique<engine::SettableClock>(clockStart);
    // The raw pointers are taken before ownership moves into the services; moving a unique_ptr
    // leaves its object in place, so platform() and clock() still reach it.
    platform_ = platform.get();
    clock_ = clock.get();
    engine::EngineServices services;
    services.platform = std::move(platform);
    services.store = std::make_unique<engine::MemoryStore>();
    services.audio = std::make_unique<engine::RecordingAudio>();
    services.ads = std::make_unique<engine::RecordingAds>();
    services.clock = std::move(clock);
    // A fixed seed makes the random sequence the same in every run.
    services.random = std::make_unique<engine::SeededRandomSource>(1);
    engine_ = std::make_unique<engine::Engine>(std::move(services));
    return *engine_;
}

}  // namespace sdl_testing
