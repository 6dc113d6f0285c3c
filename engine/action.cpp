/*
 * Advances a node's properties over time from the dt handed to step. Starting an action binds it
 * to its node and clears its flags; step then returns 0 while the action runs and the unused time
 * once it is done, so Sequence can feed several steps from one tick. IntervalAction turns elapsed
 * time into progress from 0 to 1 for its subclasses. Position actions add differences to the node,
 * while scale, rotation, color and opacity are written as absolute values computed from what begin
 * saved.
 */
#include "engine/action.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"

namespace engine {
namespace {

// Frame times add up in floats; a little slack lets sixty frames of 1/60 s finish one second.
constexpr double kTimeSlack = 1e-6;

float lerp(float from, float to, float progress) { return from + (to - from) * progress; }

// Rounds to the nearest byte: 0 to 255 at progress 0.5 gives 127.5, stored as 128. Progress within
// 0 to 1 keeps the result in range.
std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float progress) {
    return static_cast<std::uint8_t>(std::lround(lerp(float(from), float(to), progress)));
}

}  // namespace

void Action::start(Node& target) {
    target_ = &target;
    done_ = false;
    stopped_ = false;
}

IntervalAction::IntervalAction(float duration) : duration_(std::max(duration, 0.0f)) {}

void IntervalAction::start(Node& target) {
    Action::start(target);
    elapsed_ = 0.0;
    begin(target);
}

// A duration of 0 finishes on the first step, before the division is reached. With a duration of
// 0.5 s, 0.4 s elapsed and dt 0.3, update gets exactly 1 and 0.2 s is handed back.
float IntervalAction::step(float dt) {
    if (isDone() || target() == nullptr) return dt;
    elapsed_ += dt;
    const bool finished = elapsed_ + kTimeSlack >= duration_;
    const float progress = finished ? 1.0f : static_cast<float>(elapsed_ / duration_);
    update(*target(), progress);
    if (!finished) return 0.0f;
    finish();
    return static_cast<float>(std::max(0.0, elapsed_ - duration_));
}

void PositionAction::begin(Node& target) {
    lastOffset_ = {};
    prepare(target.position());
}

// Adds only the change since the last update: a MoveBy of 10 adds 5 at progress 0.5 and 3 more at
// 0.8, which keeps whatever other actions added in between.
void PositionAction::update(Node& target, float progress) {
    const Vec2 offset = offsetAt(progress);
    target.setPosition(target.position() + (offset - lastOffset_));
    lastOffset_ = offset;
}

Vec2 JumpBy::offsetAt(float progress) const {
    const float phase = std::fmod(progress * float(jumps_), 1.0f);
    float hop = height_ * 4.0f * phase * (1.0f - phase);
    if (progress >= 1.0f) hop = 0.0f;
    return {delta_.x * progress, delta_.y * progress + hop};
}

Vec2 BezierTo::offsetAt(float progress) const {
    // The curve's control points are absolute; the offset is taken from the start.
    const float t = progress;
    const float u = 1.0f - t;
    const float a = u * u * u;
    const float b = 3.0f * t * u * u;
    const float c = 3.0f * t * t * u;
    const float d = t * t * t;
    const Vec2 point{a * start_.x + b * control1_.x + c * control2_.x + d * end_.x,
                     a * start_.y + b * control1_.y + c * control2_.y + d * end_.y};
    return point - start_;
}

void ScaleTo::begin(Node& target) {
    startX_ = target.scaleX();
    startY_ = target.scaleY();
}

void ScaleTo::update(Node& target, float progress) {
    target.setScale(lerp(startX_, endX_, progress), lerp(startY_, endY_, progress));
}

void ScaleBy::begin(Node& target) {
    startX_ = target.scaleX();
    startY_ = target.scaleY();
}

void ScaleBy::update(Node& target, float progress) {
    target.setScale(lerp(startX_, startX_ * factor_, progress), lerp(startY_, startY_ * factor_, progress));
}

void RotateBy::begin(Node& target) { start_ = target.rotation(); }

void RotateBy::update(Node& target, float progress) { target.setRotation(start_ + degrees_ * progress); }

void TintTo::begin(Node& target) { start_ = target.color(); }

void TintTo::update(Node& target, float progress) {
    target.setColor({lerpByte(start_.r, end_.r, progress), lerpByte(start_.g, end_.g, progress),
                     lerpByte(start_.b, end_.b, progress)});
}

void FadeTo::begin(Node& target) { start_ = target.opacity(); }

void FadeTo::update(Node& target, float progress) { target.setOpacity(lerpByte(start_, end_, progress)); }

float CallFunction::step(float dt) {
    if (isDone()) return dt;
    // Marked done before the call, so a step made from inside the function cannot run it a second
    // time.
    finish();
    // Copied first: the function may stop or replace the actions that hold it.
    const std::function<void()> function = function_;
    if (function) function();
    return dt;
}

float RemoveSelf::step(float dt) {
    if (isDone()) return dt;
    finish();
    if (target() != nullptr) target()->removeFromParent(true);
    return dt;
}

Sequence::Sequence(std::vector<std::unique_ptr<Action>> steps) : steps_(std::move(steps)) {
    // Null steps are dropped here because the loops below dereference each entry.
    std::erase(steps_, nullptr);
}

void Sequence::start(Node& target) {
    Action::start(target);
    current_ = 0;
    currentStarted_ = false;
    stopRequested_ = false;
}

float Sequence::step(float dt) {
    if (isDone() || target() == nullptr) return dt;
    float remaining = dt;
    while (current_ < steps_.size()) {
        Action& step = *steps_[current_];
        if (stopRequested_ && !step.isInstant()) break;
        // A step starts only when its turn comes, so its starting values are what the earlier
        // steps left on the node.
        if (!currentStarted_) {
            step.start(*target());
            currentStarted_ = true;
        }
        // With delays of 0.1 and 0.5 s and dt 0.3, the first hands back 0.2 and the second uses
        // that up in the same tick.
        const float leftOver = step.step(remaining);
        if (!step.isDone()) return 0.0f;
        ++current_;
        currentStarted_ = false;
        remaining = leftOver;
    }
    finish();
    return remaining;
}

float Sequence::duration() const {
    float total = 0.0f;
    for (const auto& step : steps_) total += step->duration();
    return total;
}

void Sequence::stop() {
    // A step of this very sequence may be what stopped it (a node removing itself): the
    // instant steps that follow still run in this tick, then the sequence ends.
    stopRequested_ = true;
    Action::stop();
}

Parallel::Parallel(std::vector<std::unique_ptr<Action>> actions) : actions_(std::move(actions)) {
    std::erase(actions_, nullptr);
}

void Parallel::start(Node& target) {
    Action::start(target);
    for (const auto& action : actions_) action->start(target);
}

float Parallel::step(float dt) {
    if (isDone()) return dt;
    float leastLeftOver = dt;
    bool allDone = true;
    for (const auto& action : actions_) {
        if (action->isDone()) continue;
        const float leftOver = action->step(dt);
        if (action->isDone()) {
            // Only children finishing in this tick count. For 0.1 and 0.25 s with dt 0.3 the
            // left-overs are 0.2 and 0.05, so 0.05 is handed on.
            leastLeftOver = std::min(leastLeftOver, leftOver);
        } else {
            allDone = false;
        }
    }
    if (!allDone) return 0.0f;
    finish();
    return leastLeftOver;
}

float Parallel::duration() const {
    float longest = 0.0f;
    for (const auto& action : actions_) longest = std::max(longest, action->duration());
    return longest;
}

void Parallel::stop() {
    Action::stop();
    for (const auto& action : actions_) {
        if (!action->isDone()) action->stop();
    }
}

}  // namespace engine
