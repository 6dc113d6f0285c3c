#pragma once

#include "engine/geometry.h"
#include "engine/node.h"
#include "model/wf_catalogue.h"

// One slot of the picture book: a plain object that shows one kind in a sprite of the picture
// book layer. The sprite belongs to the scene graph; the slot only refers to it.
class Detail {
public:
    static constexpr const char* kUnknownPicturePath = "Image/Scenes/PictureBook/Unknown.png";
    // Kinds from this number on name no kind: the slot is empty.
    static constexpr int kFirstEmptyKind = WF_Catalogue::kKindCount;

    // Adds the slot's sprite, showing the placeholder, to the layer at the position. A
    // placeholder that cannot be loaded leaves the slot without a sprite: never hit, never shown.
    Detail(engine::Vec2 position, engine::Layer& scene);

    // Shows a kind: its picture when it has appeared in the tank, the placeholder otherwise,
    // nothing at all for a kind past the last one.
    void changeDisplay(int kind);
    // Gives the sprite the picture-book picture of a kind; a number that names no kind is logged
    // and shown as an invisible placeholder.
    void getWFSprite(int kind);
    bool spriteTapped(engine::Vec2 point) const;
    // Opens the detail popup over the picture book for a kind that has appeared; nothing else.
    void createPopup();

    int kind() const { return kind_; }
    bool isRegistered() const { return registered_; }
    engine::Sprite* sprite() const { return sprite_; }

private:
    // The placeholder, or the picture given, whichever loads; the hit area follows the picture.
    void showPicture(const char* picturePath);

    int kind_ = 0;
    engine::Sprite* sprite_ = nullptr;  // owned by the scene graph
    engine::Vec2 position_;
    engine::Layer* scene_;
    bool registered_ = false;
};
