#include <string>

#include <gtest/gtest.h>

#include "common/sound.h"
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

TEST_F(PictureBookTouchTest, AnEmptySlotNeverOpensAPopupWhateverTheStoreHolds) {
    // Numbers past the last kind have no entry of their own; a store that holds one anyway
    // must not make the empty slots of the last page open the placeholder detail.
    for (int kind = 61; kind < 66; ++kind) world().store().setBool(SaveData::getRegisterKey(kind), true);
    openBook();
    book().prevPage();
    ASSERT_EQ(pageText(), "11/11");

    for (int slot = 1; slot < 6; ++slot) {
        EXPECT_FALSE(book().entries()[static_cast<std::size_t>(slot)].isRegistered()) << slot;
        world().tap(slotCentre(slot));
    }
    EXPECT_EQ(popupCount(), 0);
    EXPECT_EQ(soundsPlayed(), 5u);
}

}  // namespace
}  // namespace picturebook_test
