#pragma once

#include <functional>
#include <string>

#include "engine/geometry.h"

namespace engine {

// One touch in design points (the engine has a single touch at a time).
struct Touch {
    Vec2 location;
};

// A single-touch listener bound to a node. The first listener, top-most node first, whose
// began callback answers true claims the touch and gets its moves and its end; with swallowing,
// no listener below sees the touch at all.
class TouchListener {
public:
    bool swallowTouches = false;
    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    // False once the listener was removed; a removed listener gets nothing more.
    bool isEnabled() const { return enabled_; }
    void disable() { enabled_ = false; }

private:
    bool enabled_ = true;
};

// A named event with an untyped user-data pointer, dispatched synchronously.
class CustomEvent {
public:
    CustomEvent(std::string name, void* userData) : name_(std::move(name)), userData_(userData) {}
    const std::string& name() const { return name_; }
    void* userData() const { return userData_; }

private:
    std::string name_;
    void* userData_;
};

class CustomEventListener {
public:
    CustomEventListener(std::string eventName, std::function<void(CustomEvent&)> callback)
        : eventName_(std::move(eventName)), callback_(std::move(callback)) {}

    const std::string& eventName() const { return eventName_; }
    void notify(CustomEvent& event) const {
        if (callback_) callback_(event);
    }
    bool isEnabled() const { return enabled_; }
    void disable() { enabled_ = false; }

private:
    std::string eventName_;
    std::function<void(CustomEvent&)> callback_;
    bool enabled_ = true;
};

}  // namespace engine
