#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;

// Something that changes a node over time. Actions are values the caller builds and hands to
// Node::runAction. An action started during a tick first advances on the next tick.
class Action {
public:
    virtual ~Action() = default;

    // Takes the target's state as the starting point.
    virtual void start(Node& target);
    // Advances by dt seconds. Answers the time left over once the action is done (0 while it
    // still runs), so that a sequence can hand it to its next step in the same tick.
    virtual float step(float dt) = 0;
    virtual bool isInstant() const { return false; }
    virtual float duration() const { return 0.0f; }

    bool isDone() const { return done_; }
    // Marks the action done; a sequence that is stopped mid-step still runs the instant steps
    // that follow in that tick (a node that removes itself then reports it), then stops.
    virtual void stop() { done_ = true; stopped_ = true; }
    bool wasStopped() const { return stopped_; }

    Node* target() const { return target_; }
    std::uint64_t firstTick() const { return firstTick_; }
    void setFirstTick(std::uint64_t tick) { firstTick_ = tick; }

protected:
    void finish() { done_ = true; }

private:
    Node* target_ = nullptr;
    bool done_ = false;
    bool stopped_ = false;
    std::uint64_t firstTick_ = 0;
};

// An action with a duration; progress is elapsed / duration, linear.
class IntervalAction : public Action {
public:
    explicit IntervalAction(float duration);
    void start(Node& target) override;
    float step(float dt) override;
    float duration() const override { return duration_; }

protected:
    virtual void begin(Node& target) = 0;
    virtual void update(Node& target, float progress) = 0;

private:
    float duration_;
    double elapsed_ = 0.0;
};

// Moves the node by the change of its own offset since its last update, so position actions
// stack: a move beside an in-place jump ends on its target while the jump hops on top.
class PositionAction : public IntervalAction {
public:
    using IntervalAction::IntervalAction;

protected:
    void begin(Node& target) override;
    void update(Node& target, float progress) override;
    // Offset from the starting position at the given progress.
    virtual Vec2 offsetAt(float progress) const = 0;
    virtual void prepare(Vec2 startPosition) { (void)startPosition; }

private:
    Vec2 lastOffset_;
};

class MoveBy final : public PositionAction {
public:
    MoveBy(float duration, Vec2 delta) : PositionAction(duration), delta_(delta) {}

protected:
    Vec2 offsetAt(float progress) const override { return delta_ * progress; }

private:
    Vec2 delta_;
};

class MoveTo final : public PositionAction {
public:
    MoveTo(float duration, Vec2 destination) : PositionAction(duration), destination_(destination) {}

protected:
    void prepare(Vec2 startPosition) override { delta_ = destination_ - startPosition; }
    Vec2 offsetAt(float progress) const override { return delta_ * progress; }

private:
    Vec2 destination_;
    Vec2 delta_;
};

// Hops `jumps` times of the given height while moving by delta.
class JumpBy final : public PositionAction {
public:
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : PositionAction(duration), delta_(delta), height_(height), jumps_(jumps) {}

protected:
    Vec2 offsetAt(float progress) const override;

private:
    Vec2 delta_;
    float height_;
    int jumps_;
};

// A cubic Bezier curve from the starting position through two control points to the end.
class BezierTo final : public PositionAction {
public:
    BezierTo(float duration, Vec2 control1, Vec2 control2, Vec2 end)
        : PositionAction(duration), control1_(control1), control2_(control2), end_(end) {}

protected:
    void prepare(Vec2 startPosition) override { start_ = startPosition; }
    Vec2 offsetAt(float progress) const override;

private:
    Vec2 control1_;
    Vec2 control2_;
    Vec2 end_;
    Vec2 start_;
};

class ScaleTo final : public IntervalAction {
public:
    ScaleTo(float duration, float scale) : ScaleTo(duration, scale, scale) {}
    ScaleTo(float duration, float scaleX, float scaleY)
        : IntervalAction(duration), endX_(scaleX), endY_(scaleY) {}

protected:
    void begin(Node& target) override;
    void update(Node& target, float progress) override;

private:
    float endX_, endY_;
    float startX_ = 1.0f, startY_ = 1.0f;
};

// Scales to the starting scale times the factor.
class ScaleBy final : public IntervalAction {
public:
    ScaleBy(float duration, float factor) : IntervalAction(duration), factor_(factor) {}

protected:
    void begin(Node& target) override;
    void update(Node& target, float progress) override;

private:
    float factor_;
    float startX_ = 1.0f, startY_ = 1.0f;
};

class RotateBy final : public IntervalAction {
public:
    RotateBy(float duration, float degrees) : IntervalAction(duration), degrees_(degrees) {}

protected:
    void begin(Node& target) override;
    void update(Node& target, float progress) override;

private:
    float degrees_;
    float start_ = 0.0f;
};

class TintTo final : public IntervalAction {
public:
    TintTo(float duration, Color3 color) : IntervalAction(duration), end_(color) {}

protected:
    void begin(Node& target) override;
    void update(Node& target, float progress) override;

private:
    Color3 end_;
    Color3 start_;
};

class FadeTo final : public IntervalAction {
public:
    FadeTo(float duration, std::uint8_t opacity) : IntervalAction(duration), end_(opacity) {}

protected:
    void begin(Node& target) override;
    void update(Node& target, float progress) override;

private:
    std::uint8_t end_;
    std::uint8_t start_ = 255;
};

class Delay final : public IntervalAction {
public:
    explicit Delay(float duration) : IntervalAction(duration) {}

protected:
    void begin(Node&) override {}
    void update(Node&, float) override {}
};

// Runs a function the moment it is reached.
class CallFunction final : public Action {
public:
    explicit CallFunction(std::function<void()> function) : function_(std::move(function)) {}
    float step(float dt) override;
    bool isInstant() const override { return true; }

private:
    std::function<void()> function_;
};

// Removes the target from its parent with cleanup.
class RemoveSelf final : public Action {
public:
    float step(float dt) override;
    bool isInstant() const override { return true; }
};

// Runs its steps one after another; left-over time goes on to the next step in the same tick.
class Sequence final : public Action {
public:
    explicit Sequence(std::vector<std::unique_ptr<Action>> steps);
    void start(Node& target) override;
    float step(float dt) override;
    float duration() const override;
    void stop() override;

private:
    std::vector<std::unique_ptr<Action>> steps_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
    bool stopRequested_ = false;
};

// Runs its actions side by side; done when the longest is.
class Parallel final : public Action {
public:
    explicit Parallel(std::vector<std::unique_ptr<Action>> actions);
    void start(Node& target) override;
    float step(float dt) override;
    float duration() const override;
    void stop() override;

private:
    std::vector<std::unique_ptr<Action>> actions_;
};

// Short builders, so that game code reads like the animation it describes.
namespace actions {

inline std::unique_ptr<Action> moveTo(float duration, Vec2 destination) {
    return std::make_unique<MoveTo>(duration, destination);
}
inline std::unique_ptr<Action> moveBy(float duration, Vec2 delta) {
    return std::make_unique<MoveBy>(duration, delta);
}
inline std::unique_ptr<Action> jumpBy(float duration, Vec2 delta, float height, int jumps) {
    return std::make_unique<JumpBy>(duration, delta, height, jumps);
}
inline std::unique_ptr<Action> bezierTo(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return std::make_unique<BezierTo>(duration, control1, control2, end);
}
inline std::unique_ptr<Action> scaleTo(float duration, float scale) {
    return std::make_unique<ScaleTo>(duration, scale);
}
inline std::unique_ptr<Action> scaleBy(float duration, float factor) {
    return std::make_unique<ScaleBy>(duration, factor);
}
inline std::unique_ptr<Action> rotateBy(float duration, float degrees) {
    return std::make_unique<RotateBy>(duration, degrees);
}
inline std::unique_ptr<Action> tintTo(float duration, Color3 color) {
    return std::make_unique<TintTo>(duration, color);
}
inline std::unique_ptr<Action> fadeTo(float duration, std::uint8_t opacity) {
    return std::make_unique<FadeTo>(duration, opacity);
}
inline std::unique_ptr<Action> delay(float duration) { return std::make_unique<Delay>(duration); }
inline std::unique_ptr<Action> call(std::function<void()> function) {
    return std::make_unique<CallFunction>(std::move(function));
}
inline std::unique_ptr<Action> removeSelf() { return std::make_unique<RemoveSelf>(); }

template <class... Steps>
std::unique_ptr<Action> sequence(Steps... steps) {
    std::vector<std::unique_ptr<Action>> list;
    (list.push_back(std::move(steps)), ...);
    return std::make_unique<Sequence>(std::move(list));
}

template <class... Parts>
std::unique_ptr<Action> sideBySide(Parts... parts) {
    std::vector<std::unique_ptr<Action>> list;
    (list.push_back(std::move(parts)), ...);
    return std::make_unique<Parallel>(std::move(list));
}

}  // namespace actions
}  // namespace engine
