/*
 * Drives one picture-book slot: changeDisplay looks up whether the kind is registered in the store
 * and sets the picture, and createPopup later relies on the kind and flag it remembered. Until the
 * first changeDisplay the flag is false, so a tap opens nothing.
 */
#include "picturebook/detail.h"

#include <memory>

#include "common/sound.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/store.h"
#include "model/wf_catalogue.h"
#include "picturebook/popup_picture_book.h"
#include "save/save_data.h"
#include "ui/button.h"
#include "ui/hit_test.h"

Detail::Detail(engine::Vec2 position, engine::Layer& scene) : position_(position), scene_(&scene) {
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::create(kUnknownPicturePath);
    if (!sprite) {
        engine::Log::write("画像読み込み失敗");
        return;
    }
    sprite->setPosition(position_);
    sprite_ = scene_->addChild(std::move(sprite));
}

void Detail::changeDisplay(int kind) {
    // Only a kind of the catalogue can have appeared; a number past the last names an empty slot
    // whatever the store holds under it.
    registered_ = WF_Catalogue::isKind(kind) &&
                  engine::Engine::get().store().getBool(SaveData::getRegisterKey(kind), false);
    if (sprite_ != nullptr) {
        // The slot is reused from page to page, so an opacity of 0 left by an empty slot must be
        // undone first.
        sprite_->setOpacity(255);
        if (registered_) {
            getWFSprite(kind);
        } else {
            showPicture(kUnknownPicturePath);
        }
        // Kind 61 and above were given the placeholder above and are now hidden; the sprite itself
        // stays for the next page.
        if (kind >= kFirstEmptyKind) sprite_->setOpacity(0);
    }
    kind_ = kind;
}

void Detail::getWFSprite(int kind) {
    if (!WF_Catalogue::isKind(kind)) {
        engine::Log::writef("不正なID:%d", kind);
        showPicture(kUnknownPicturePath);
        if (sprite_ != nullptr) sprite_->setOpacity(0);
        return;
    }
    showPicture(WF_Catalogue::getKind(kind).picturebookPath);
}

bool Detail::spriteTapped(engine::Vec2 point) const {
    return spriteContains(sprite_, point);
}

void Detail::createPopup() {
    // Also covers empty slots, since changeDisplay never registers a number outside the catalogue.
    if (!registered_) return;
    engine::Log::writef("ID:%dでポップアップを作成します", kind_);
    auto popup = std::make_unique<Popup_PictureBook>();
    popup->setSoundPath(SoundPath::kButton);
    popup->initWithKind(kind_);
    scene_->addChild(std::move(popup));
}

void Detail::showPicture(const char* picturePath) {
    if (sprite_ == nullptr) return;
    // A true result means the picture was loaded and nothing more is needed.
    if (sprite_->setPicture(picturePath)) return;
    // Keeping the old picture would show the kind of the page before.
    engine::Log::write("画像読み込み失敗");
    sprite_->setPicture(kUnknownPicturePath);
}
