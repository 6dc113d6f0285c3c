#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "support/headless_stage.h"

namespace {

using SoundSwitchTest = testing_support::HeadlessTest;

// The player's choice is kept in the store: turned off, the sound stays off through the next
// start until it is turned on again.
TEST_F(SoundSwitchTest, TheChoiceIsKeptAndAppliedAtTheNextStart) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_FALSE(app.soundMuted());
    EXPECT_FALSE(world().audio().muted);

    app.toggleSoundMuted();
    EXPECT_TRUE(world().audio().muted);
    EXPECT_TRUE(world().store().getBool("SOUND_MUTED"));

    world().reopenStore();
    world().audio().muted = false;
    AppDelegate restarted;
    ASSERT_TRUE(restarted.applicationDidFinishLaunching());
    EXPECT_TRUE(restarted.soundMuted());
    EXPECT_TRUE(world().audio().muted) << "muted again at the start";

    restarted.toggleSoundMuted();
    EXPECT_FALSE(world().audio().muted);
    EXPECT_FALSE(world().store().getBool("SOUND_MUTED", true));
}

}  // namespace
