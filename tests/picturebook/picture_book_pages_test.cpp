/*
 * Turns the pages of the picture book and checks what its six slots show, along with the page
 * text, the sounds, the log and the way back to the tank. The same six entries serve each page: a
 * turn gives them new kinds and looks up again which of them have been found. A kind registered
 * while its page is on show therefore appears only after leaving the page and coming back. Tests
 * clear the log or the recorded sounds just before the step they measure.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/sound.h"
#include "model/water_flea.h"
#include "picturebook/detail.h"
#include "picturebook/picture_book_fixture.h"

namespace picturebook_test {
namespace {

using PictureBookPagesTest = PictureBookTest;

TEST_F(PictureBookPagesTest, NothingFoundShowsPlaceholdersAndTheLastPageHoldsOnlyKind60) {
    openBook();
    ASSERT_EQ(book().entries().size(), 6u);
    // Eleven pages of six slots make 66 places for the 61 kinds from 0 to 60, so the last five
    // slots stay empty.
    for (int page = 0; page < 11; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        EXPECT_EQ(pageText(), std::to_string(page + 1) + "/11");
        for (int slot = 0; slot < 6; ++slot) {
            const Detail& entry = book().entries()[static_cast<std::size_t>(slot)];
            const int kind = page * 6 + slot;
            EXPECT_EQ(entry.kind(), kind);
            EXPECT_FALSE(entry.isRegistered());
            EXPECT_EQ(entry.sprite()->picturePath(), Detail::kUnknownPicturePath);
            // An empty slot keeps the placeholder picture and is hidden by its opacity alone, so
            // it still has a position to tap.
            EXPECT_EQ(entry.sprite()->opacity(), kind <= 60 ? 255 : 0) << "kind " << kind;
        }
        // The last page is not turned, since that would wrap to page 1 and the taps below need the
        // empty slots.
        if (page < 10) world().tap(nextButton());
    }

    // Every tap on a slot, placeholder or empty, plays the sound and opens nothing.
    world().audio().effects.clear();
    world().clearLog();
    for (int slot = 0; slot < 6; ++slot) world().tap(slotCentre(slot));
    EXPECT_EQ(soundsPlayed(), 6u);
    for (const auto& played : world().audio().effects) EXPECT_EQ(played.path, SoundPath::kButton);
    EXPECT_EQ(popupCount(), 0);
    EXPECT_EQ(pageText(), "11/11");
    // Searching backwards from position 0 can match only at the start of the line, so this rejects
    // lines that begin with the popup's "ID:" prefix.
    for (const std::string& line : world().logLines()) EXPECT_EQ(line.rfind("ID:", 0), std::string::npos) << line;
}

TEST_F(PictureBookPagesTest, PageButtonsWrapAroundAtBothEnds) {
    openBook();
    // Opening the book may already have purged pictures, so only the difference from here on is
    // counted.
    const int purgesAtStart = world().platform().purges;
    world().clearLog();

    world().tap(prevButton());
    EXPECT_EQ(pageText(), "11/11");
    // A turn logs the number of each slot in order, including 61 to 65, which name no kind.
    EXPECT_EQ(world().logLines(), (std::vector<std::string>{"60", "61", "62", "63", "64", "65"}));
    // The page index counts from 0, the text shown from 1.
    EXPECT_EQ(book().currentPage(), 10);
    EXPECT_EQ(book().entries()[0].kind(), 60);
    world().tap(nextButton());
    EXPECT_EQ(pageText(), "1/11");
    EXPECT_EQ(book().entries()[0].kind(), 0);
    world().tap(nextButton());
    world().tap(nextButton());
    EXPECT_EQ(pageText(), "3/11");
    world().tap(prevButton());
    EXPECT_EQ(pageText(), "2/11");
    EXPECT_EQ(book().entries()[5].kind(), 11);

    // One sound per tap, and the pictures of the page before may be freed after each turn.
    EXPECT_EQ(soundsPlayed(), 5u);
    EXPECT_EQ(world().platform().purges, purgesAtStart + 5);
}

TEST_F(PictureBookPagesTest, AKindThatHasAppearedShowsItsPortraitTheNextTimeItsPageIsShown) {
    openBook();
    world().tap(nextButton());
    EXPECT_EQ(book().entries()[1].sprite()->picturePath(), Detail::kUnknownPicturePath);

    WaterFlea flea;
    // Setting the id is enough to register the kind, without a manager or a sprite. The cat is
    // kind 7, which is slot 1 of the second page.
    flea.setMyId(WF_KIND_CAT);
    world().tap(prevButton());
    world().tap(nextButton());

    const Detail& slot = book().entries()[1];
    EXPECT_TRUE(slot.isRegistered());
    EXPECT_EQ(slot.sprite()->picturePath(), "Image/WaterFlea/WF7/zukan_7.png");
    // The hit area is that of the picture now shown.
    EXPECT_EQ(slot.sprite()->contentSize(),
              world().platform().pictureSize("Image/WaterFlea/WF7/zukan_7.png").value());
    EXPECT_EQ(book().entries()[0].sprite()->picturePath(), Detail::kUnknownPicturePath);

    world().tap(slotCentre(1));
    ASSERT_NE(openPopup(), nullptr);
    EXPECT_TRUE(world().logged("ID:7でポップアップを作成します"));
    // The kind has appeared but no catch was counted, so the popup opens with a count of zero.
    EXPECT_EQ(partsOf(*openPopup()).count->text(), "捕獲数：0匹");
}

TEST_F(PictureBookPagesTest, EnteringAgainStartsAtTheFirstPage) {
    openBook();
    world().tap(nextButton());
    world().tap(nextButton());
    ASSERT_EQ(pageText(), "3/11");

    world().stage().replaceScene(PictureBookScene::createScene(), 1.0f);
    // Runs past the one-second transition, so the new scene is the running one when it is looked
    // up.
    world().runFor(1.5);

    ASSERT_EQ(world().stage().runningScene()->name(), "picturebook");
    // Taken from the stage, because book() still refers to the scene that openBook built.
    auto* again = static_cast<PictureBookScene*>(world().stage().runningScene()->children()[0].get());
    EXPECT_EQ(again->pageLabel()->text(), "1/11");
    EXPECT_EQ(again->entries()[0].kind(), 0);
}

TEST_F(PictureBookPagesTest, BackButtonFadesToTheTankView) {
    openBook();
    world().tap(backButton());
    EXPECT_EQ(soundsPlayed(), 1u);
    ASSERT_TRUE(world().stage().isInTransition());
    world().runFor(1.1);
    EXPECT_FALSE(world().stage().isInTransition());
    EXPECT_EQ(world().stage().runningScene()->name(), "game");
}

TEST_F(PictureBookPagesTest, AKindNumberPastTheLastIsLoggedAndShownInvisible) {
    openBook();
    Detail slot(engine::Vec2{100.0f, 100.0f}, book());
    world().clearLog();
    // 61 is the first number past the last kind. The slot logs it and hides itself instead of
    // failing.
    slot.getWFSprite(61);
    EXPECT_TRUE(world().logged("不正なID:61"));
    EXPECT_EQ(slot.sprite()->picturePath(), Detail::kUnknownPicturePath);
    EXPECT_EQ(slot.sprite()->opacity(), 0);
}

}  // namespace
}  // namespace picturebook_test
