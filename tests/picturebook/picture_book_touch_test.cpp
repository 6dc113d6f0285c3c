#include <string>

#include <gtest/gtest.h>

#include "app/sound.h"
#include "picturebook/picture_book_fixture.h"

namespace picturebook_test {
namespace {

using PictureBookTouchTest = PictureBookTest;

TEST_F(PictureBookTouchTest, APageButtonOverAFoundSlotTurnsThePageOnly) {
    for (int kind = 0; kind < 6; ++kind) found(kind, testing_support::kStartTime, 1);
    openBook();
    book().buttons()[1]->changePosition(slotCentre(0));

    world().tap(slotCentre(0));

    EXPECT_EQ(pageText(), "2/11");
    EXPECT_EQ(popupCount(), 0);
    EXPECT_EQ(soundsPlayed(), 1u);
}

TEST_F(PictureBookTouchTest, WhileTheDetailIsOpenTheNextTapOnlyClosesIt) {
    found(0, testing_support::kStartTime, 2);
    openBook();

    world().tap(slotCentre(0));
    ASSERT_EQ(popupCount(), 1);
    ASSERT_EQ(soundsPlayed(), 1u);

    // On the slot beneath: closes, and the slot does not open again.
    world().tap(slotCentre(0));
    world().runFrames(1);
    EXPECT_EQ(popupCount(), 0);
    EXPECT_EQ(soundsPlayed(), 2u);
    EXPECT_EQ(world().countLogged("ID:0でポップアップを作成します"), 1);

    // On a page button: closes, and the page stays.
    world().tap(slotCentre(0));
    ASSERT_EQ(popupCount(), 1);
    world().tap(nextButton());
    world().runFrames(1);
    EXPECT_EQ(popupCount(), 0);
    EXPECT_EQ(pageText(), "1/11");
    EXPECT_EQ(soundsPlayed(), 4u);
    for (const auto& played : world().audio().effects) {
        EXPECT_EQ(played.path, SoundPath::kButton);
        EXPECT_FALSE(played.loop);
    }
}

}  // namespace
}  // namespace picturebook_test
