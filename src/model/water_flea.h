#pragma once

#include <cstdint>
#include <memory>

#include "engine/geometry.h"
#include "engine/node.h"
#include "model/wf_catalogue.h"

class Syringe;

// The escape as the tank lives it, in seconds after the tap: the water flea flies into the
// syringe and breaks it, flies out and wanders (a tap then still catches it), stops wandering,
// lies still while the syringe mends, and fades out, dead. The animation plays these steps; the
// balance simulator, which shows nothing, follows the same times.
struct EscapeTimeline {
    static constexpr float kIntoSyringe = 1.5f;
    static constexpr float kFlightOut = 1.3f;
    static constexpr float kWanderStep = 0.7f;
    static constexpr int kWanderSteps = 6;
    static constexpr float kLastBreath = 0.5f;
    static constexpr float kFadeOut = 1.0f;

    // From the tap: the syringe breaks and the water flea can be picked up.
    static constexpr double brokenAfter() { return kIntoSyringe; }
    // From the tap: it can no longer be caught.
    static constexpr double wanderEndsAfter() { return double{kIntoSyringe} + kFlightOut + kWanderStep * kWanderSteps; }
    // From the tap: the syringe is whole again.
    static constexpr double mendedAfter() { return wanderEndsAfter() + kLastBreath; }
    // From the tap: it has died and leaves the tank.
    static constexpr double deadAfter() { return mendedAfter() + kFadeOut; }
};

// One water flea of the tank: its kind and catalogue values, the sprite that shows it, the
// flags that follow it through a catch or an escape, its rot time and its spawn cell.
//
// The population manager builds a water flea, then moves it into its list. Until the manager
// hands the sprite to the scene (takeUnplacedSprite), the water flea owns it, so a water flea
// that never reaches the tank frees its sprite. Afterwards the scene graph owns the sprite and
// the water flea only refers to it.
//
// A water flea may move in memory, so nothing scheduled on its sprite keeps its address: the
// idle loops hold only the sprite and plain values, and the escape reaches the water flea
// through a link that follows every move and is cut when the water flea is destroyed.
class WaterFlea {
public:
    WaterFlea() = default;
    ~WaterFlea();
    WaterFlea(WaterFlea&& other) noexcept;
    WaterFlea& operator=(WaterFlea&& other) noexcept;
    WaterFlea(const WaterFlea&) = delete;
    WaterFlea& operator=(const WaterFlea&) = delete;

    // Rot time = now + 14400.
    void init();
    void setRotTime(std::int64_t t) { rotTime_ = t; }
    std::int64_t getRotTime() const { return rotTime_; }
    // true when the rot time is set and now has reached it.
    bool isRotted(std::int64_t now) const { return rotTime_ != 0 && now >= rotTime_; }

    // Sets the kind and enters it in the picture book: found flag and, once, the first date.
    void setMyId(WF_KIND_ID kind);
    WF_KIND_ID getMyId() const { return kind_; }
    // Price, swimming picture and capture picture of a kind.
    void setKindData(const WF_KindRecord& kind);
    std::int32_t getPrice() const { return price_; }
    void setMyPosition(int cell) { position_ = cell; }
    int getMyPosition() const { return position_; }

    // Draws whether this water flea will escape the syringe: 6 chances in 101.
    void setDropOut();
    void setDropout(bool dropOut) { dropOut_ = dropOut; }
    bool isDropOut() const { return dropOut_; }
    void setDeadFlag() { dead_ = true; }
    bool getDeadFlag() const { return dead_; }
    bool getEndLife() const { return endLife_; }
    // The escaped water flea stops wandering and starts to die: taps no longer reach it.
    void endWander() {
        dead_ = false;
        endLife_ = true;
    }

    // Makes the sprite at the spawn cell and starts the pulse and drift loops.
    void setSpriteData();
    void scaleAnimation();
    void driftAnimation();
    engine::Sprite* getSpriteData() const { return sprite_; }
    // Hands the sprite over to the scene graph; empty once handed over.
    std::unique_ptr<engine::Sprite> takeUnplacedSprite() { return std::move(unplacedSprite_); }

    // Hit test against the unscaled picture rectangle, edges included.
    bool spriteTapped(engine::Vec2 point) const;
    void changeSpriteToCapture();
    // The catch and the escape play with the syringe and are defined beside it, in
    // game/water_flea_animation.cpp.
    // The catch: capture picture, beaker, capture sound, and removal after 0.5 s.
    void pickUpAnimation();
    // The escape: into the syringe, out again, a wander, death, and "EVENT_WF_DEAD".
    void dropOutAnimation(Syringe* syringe);
    void stopActions();
    // Forgets the sprite without touching it.
    void deleteMyself();
    // Takes the sprite out of the scene at once, its actions stopped, and forgets it.
    void removeSprite();

    // Writes the kind and a rot time 14400 s after now under the tank slot's keys.
    void saveMyExistance(int slot) const;
    // One more water flea of this kind caught.
    void addRegisterNum() const;

private:
    // Where the water flea is now; the escape's steps reach it through this.
    struct Link {
        WaterFlea* flea = nullptr;
    };
    std::shared_ptr<Link> linkToSelf();

    float baseScale_ = WF_Catalogue::kBaseScale;
    WF_KIND_ID kind_ = WF_KIND_NORMAL;
    std::int32_t price_ = 0;
    bool dropOut_ = false;
    const char* swimPicture_ = nullptr;
    const char* capturePicture_ = nullptr;
    const char* captureSound_ = WF_Catalogue::kCaptureSound;
    const char* deadPicture_ = WF_Catalogue::kDeadPicture;
    const char* deathSound_ = WF_Catalogue::kDeathSound;
    engine::Sprite* sprite_ = nullptr;
    bool dead_ = false;
    bool endLife_ = false;
    int position_ = 0;
    std::int64_t rotTime_ = 0;

    std::unique_ptr<engine::Sprite> unplacedSprite_;
    std::shared_ptr<Link> link_;
};
