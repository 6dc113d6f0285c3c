#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/store.h"
#include "picturebook/picture_book_scene.h"
#include "picturebook/popup_picture_book.h"
#include "save/save_data.h"
#include "support/headless_stage.h"

namespace picturebook_test {

// A running picture book on a headless stage, and the ways a player reaches its parts.
class PictureBookTest : public testing_support::HeadlessTest {
protected:
    PictureBookScene& book() { return *book_; }

    // Builds the picture book and runs it as the first scene.
    void openBook() {
        std::unique_ptr<engine::Scene> scene = PictureBookScene::createScene();
        ASSERT_EQ(scene->name(), "picturebook");
        ASSERT_EQ(scene->children().size(), 1u);
        book_ = static_cast<PictureBookScene*>(scene->children()[0].get());
        world().stage().runWithScene(std::move(scene));
    }

    // As a water flea of the kind would leave it: found, and the first date when not 0.
    void found(int kind, std::int64_t discovered, int caught) {
        world().store().setBool(SaveData::getRegisterKey(kind), true);
        if (discovered != 0) SaveData::writeTime(SaveData::getRegisterDayKey(kind), discovered);
        world().store().setInt(SaveData::getRegisterNumKey(kind), caught);
    }

    engine::Vec2 slotCentre(int slot) const { return book_->entries()[static_cast<std::size_t>(slot)].sprite()->position(); }
    engine::Vec2 prevButton() const { return book_->buttons()[0]->position(); }
    engine::Vec2 nextButton() const { return book_->buttons()[1]->position(); }
    engine::Vec2 backButton() const { return book_->buttons()[2]->position(); }

    std::string pageText() const { return book_->pageLabel()->text(); }

    // The detail popup on the picture book, or nothing.
    Popup_PictureBook* openPopup() const {
        Popup_PictureBook* found = nullptr;
        for (const std::unique_ptr<engine::Node>& child : book_->children()) {
            if (auto* popup = dynamic_cast<Popup_PictureBook*>(child.get())) found = popup;
        }
        return found;
    }
    int popupCount() const {
        int count = 0;
        for (const std::unique_ptr<engine::Node>& child : book_->children()) {
            if (dynamic_cast<Popup_PictureBook*>(child.get()) != nullptr) ++count;
        }
        return count;
    }

    std::size_t soundsPlayed() { return world().audio().effects.size(); }

private:
    PictureBookScene* book_ = nullptr;
};

// The parts of a detail popup, in the order the frame holds them.
struct PopupParts {
    engine::Sprite* frame = nullptr;
    engine::Sprite* picture = nullptr;
    engine::Label* detail = nullptr;
    engine::Label* number = nullptr;
    engine::Label* name = nullptr;
    engine::Label* count = nullptr;
    engine::Label* date = nullptr;
};

inline PopupParts partsOf(const Popup_PictureBook& popup) {
    PopupParts parts;
    if (popup.children().size() != 1u) return parts;
    parts.frame = dynamic_cast<engine::Sprite*>(popup.children()[0].get());
    if (parts.frame == nullptr || parts.frame->children().size() != 6u) return parts;
    const auto& c = parts.frame->children();
    parts.picture = dynamic_cast<engine::Sprite*>(c[0].get());
    parts.detail = dynamic_cast<engine::Label*>(c[1].get());
    parts.number = dynamic_cast<engine::Label*>(c[2].get());
    parts.name = dynamic_cast<engine::Label*>(c[3].get());
    parts.count = dynamic_cast<engine::Label*>(c[4].get());
    parts.date = dynamic_cast<engine::Label*>(c[5].get());
    return parts;
}

}  // namespace picturebook_test
