/*
 * Starts the player as a separate process and judges it from outside, by its exit status, its two
 * output streams and the files it leaves. The fixture paints a splash picture, scriptRun writes a
 * script and builds the words for it, and a test adds its own flags before handing them to
 * runPlayer. The expected statuses are 0 for a finished run, 1 when another game holds the data
 * directory, and 2 for wrong words or a malformed script. Runs within one test share a data
 * folder, so what one run stores is there for the next.
 */
#include <fstream>
#include <string>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "desktop/player_process.h"
#include "platform/posix/data_directory_lock.h"
#include "platform/sdl/test_assets.h"
#include "support/emulation.h"

namespace {

using desktop_testing::ProcessResult;
using desktop_testing::runPlayer;

// The same constant paints the asset and checks the screenshot, so the two cannot drift apart.
constexpr SDL_Color kSplashColour{30, 120, 200, 255};

// The player run as a process over a small assets folder holding the splash picture.
class PlayerProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets_.addPicture("LaunchImages/750_1334.png", 750, 1334, kSplashColour);
        work_ = assets_.root() / "work";
        std::filesystem::create_directories(work_);
    }

    // The unnamed stream is destroyed at the end of its statement, so the text is flushed and the
    // file closed before the path is returned. The file name is fixed: a second call in a test
    // replaces the first script.
    std::string writeScript(const std::string& text) {
        const auto file = work_ / "script.txt";
        std::ofstream(file) << text;
        return file.string();
    }

    // The fixed seed and clock start keep runs repeatable. --headless is left out because the
    // window test needs the same words without it; the other callers append it.
    std::vector<std::string> scriptRun(const std::string& script) {
        return {"--script",      writeScript(script),
                "--assets",      assets_.root().string(),
                "--data-dir",    (work_ / "data").string(),
                "--seed",        "1",
                "--clock-start", "1773144000"};
    }

    // The screenshot is a 750 x 1334 picture showing the splash.
    void expectSplashShot(const std::filesystem::path& file) {
        // ASSERT leaves this helper and not the test that called it, which is enough to keep a
        // null surface from being read below.
        SDL_Surface* shot = IMG_Load(file.c_str());
        ASSERT_NE(shot, nullptr) << IMG_GetError();
        EXPECT_EQ(shot->w, 750);
        EXPECT_EQ(shot->h, 1334);
        // The loaded surface may have another pixel layout, so it is converted to four bytes a
        // pixel before being read as Uint32.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
        const auto* pixels = static_cast<const Uint32*>(rgba->pixels);
        SDL_Color centre{};
        // Pitch is the length of a row in bytes, so pitch / 4 is its length in pixels. With
        // unpadded rows the centre is at 667 * 750 + 375 = 500625.
        SDL_GetRGBA(pixels[667 * (rgba->pitch / 4) + 375], rgba->format, &centre.r, &centre.g, &centre.b,
                    &centre.a);
        EXPECT_NEAR(centre.r, kSplashColour.r, 2);
        EXPECT_NEAR(centre.g, kSplashColour.g, 2);
        EXPECT_NEAR(centre.b, kSplashColour.b, 2);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(shot);
    }

    sdl_testing::TestAssets assets_;
    std::filesystem::path work_;
};

TEST_F(PlayerProcessTest, WrongFlagPrintsTheUsageToStderrAndAnswersTwo) {
    const ProcessResult wrong = runPlayer({"--fullscreen"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.out.empty());
    EXPECT_NE(wrong.err.find("unknown flag --fullscreen"), std::string::npos) << wrong.err;
    EXPECT_NE(wrong.err.find("Usage: daphnia"), std::string::npos) << wrong.err;

    const ProcessResult help = runPlayer({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: daphnia"), std::string::npos);
    EXPECT_NE(help.out.find("store dump"), std::string::npos);
    EXPECT_NE(help.out.find("DAPHNIA_AD_PUBLISHER"), std::string::npos);
}

TEST_F(PlayerProcessTest, HeadlessScriptRunsTheGameAndTakesScreenshots) {
    const auto shot = work_ / "splash.png";
    // The lambda is called on the spot, only to append --headless to the words before they are
    // passed on.
    const ProcessResult run = runPlayer([&] {
        auto words =
            scriptRun("frames 1\nexpect-scene splash\nscreenshot " + shot.string() + "\ndump-scene\nquit\n");
        words.push_back("--headless");
        return words;
    }());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("sprite 375 667 750 1334 255 \"LaunchImages/750_1334.png\""), std::string::npos)
        << run.out;
    expectSplashShot(shot);
}

// --language is the player's choice: it is kept in the store, and a run without it leaves the
// choice as it was whatever the locale says.
TEST_F(PlayerProcessTest, TheLanguageFlagIsKeptInTheStore) {
    const std::string script = "frames 1\ndump-store\nquit\n";
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both are emptied to let the locale
    // given here decide whatever the machine's own settings are.
    auto run = [&](const std::vector<std::string>& flags, const std::string& locale) {
        auto words = scriptRun(script);
        words.push_back("--headless");
        words.insert(words.end(), flags.begin(), flags.end());
        return runPlayer(words, "LC_ALL= LC_MESSAGES= LANG=" + locale);
    };
    const ProcessResult english = run({"--language", "en"}, "ja_JP.UTF-8");
    ASSERT_EQ(english.status, 0) << english.err;
    EXPECT_NE(english.out.find("LANGUAGE\ttext\ten"), std::string::npos) << english.out;

    // With no flag and a Japanese locale, "en" can only come from the store the first run left.
    const ProcessResult unchanged = run({}, "ja_JP.UTF-8");
    ASSERT_EQ(unchanged.status, 0) << unchanged.err;
    EXPECT_NE(unchanged.out.find("LANGUAGE\ttext\ten"), std::string::npos) << unchanged.out;

    const ProcessResult japanese = run({"--language=ja"}, "C.UTF-8");
    ASSERT_EQ(japanese.status, 0) << japanese.err;
    EXPECT_NE(japanese.out.find("LANGUAGE\ttext\tja"), std::string::npos) << japanese.out;
}

TEST_F(PlayerProcessTest, MalformedScriptLineStopsBeforeAnythingRuns) {
    auto words = scriptRun("frames 1\n# comment\ntap 10\nquit\n");
    words.push_back("--headless");
    const ProcessResult run = runPlayer(words);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("script.txt:3: usage: tap X Y"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(work_ / "data" / "store.sqlite3")) << "the game never started";
}

TEST_F(PlayerProcessTest, SecondGameOnTheSameDataDirectoryAnswersOne) {
    // The lock stays in scope until the test ends, so this process holds it for as long as the
    // second game runs.
    posix::DataDirectoryLock running(work_ / "data");
    ASSERT_TRUE(running.acquired());
    auto words = scriptRun("quit\n");
    words.push_back("--headless");
    const ProcessResult second = runPlayer(words);
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
}

TEST_F(PlayerProcessTest, ScriptInARealWindowUnderXvfbTakesAScreenshot) {
    // The shell's "command -v" answers non-zero when the program is not found, which skips the
    // test instead of failing it.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    if (testing_support::kUnderEmulator) GTEST_SKIP() << testing_support::kThreadsHang;
    const auto shot = work_ / "window.png";
    // The display's own libraries (D-Bus, the GL driver) keep memory to the end of the process,
    // which a sanitized build would report as leaks of the player; they are not looked for here.
    const ProcessResult run =
        runPlayer(scriptRun("frames 3\nexpect-scene splash\nscreenshot " + shot.string() + "\nquit\n"),
                  "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 "
                  "xvfb-run -a -s '-screen 0 800x600x24'");
    ASSERT_EQ(run.status, 0) << run.err;
    // The virtual display is 800 x 600, less than the picture's height of 1334, so this also
    // checks that a screenshot has the picture's size and not the display's.
    expectSplashShot(shot);
}

}  // namespace
