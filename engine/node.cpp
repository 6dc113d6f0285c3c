/*
 * Implements the scene graph: tree ownership, coordinate transforms, and the actions, timers and
 * listeners bound to each node. Entering and leaving spread down from a node to its children, and
 * a child added to a running node enters at once. Removal runs exit, then optional cleanup, then
 * hands the memory to the stage for later release. Timers and actions are only marked finished
 * while they may be being stepped, and are swept at the end of the step. Sprites, labels, layers
 * and scenes build on this and take their content size from the engine when one exists.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action.h"
#include "engine/engine.h"

namespace engine {
namespace {

std::uint64_t nextOrderOfArrival() {
    // Per thread, like the engine whose nodes it orders.
    thread_local std::uint64_t counter = 0;
    // The first number is 1, and a node added again gets a new, higher one, so it draws after its
    // equals in z-order.
    return ++counter;
}

// Actions and timers created now first advance on the next tick.
std::uint64_t nextTick() { return Engine::exists() ? Engine::get().stage().tickCount() + 1 : 1; }

// Scheduled timers compare accumulated frame time with a little slack, so that sixty frames
// of 1/60 s make one second.
constexpr double kTimeSlack = 1e-6;

}  // namespace

Node::Node() = default;
// A touch or event may still hold one of the listeners: it must reach nothing once the node is gone.
Node::~Node() { removeAllListeners(); }

std::unique_ptr<Node> Node::create() { return std::make_unique<Node>(); }

// Multiplies down from the root, dropping fractions at each level: 128 under a parent shown at 128
// gives 16384 / 255 = 64.
std::uint8_t Node::displayedOpacity() const {
    if (parent_ == nullptr) return opacity_;
    return static_cast<std::uint8_t>(unsigned(opacity_) * parent_->displayedOpacity() / 255u);
}

std::vector<Node*> Node::childrenInDrawingOrder() const {
    std::vector<Node*> ordered;
    ordered.reserve(children_.size());
    for (const auto& child : children_) ordered.push_back(child.get());
    std::stable_sort(ordered.begin(), ordered.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    return ordered;
}

// The child enters last, once it is linked and owned, so its onEnter can already use its parent. A
// null child is ignored.
void Node::adoptChild(std::unique_ptr<Node> child, int localZOrder) {
    if (!child) return;
    Node* raw = child.get();
    raw->parent_ = this;
    raw->localZOrder_ = localZOrder;
    raw->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(std::move(child));
    if (running_) raw->onEnter();
}

std::unique_ptr<Node> Node::takeChild(Node* child) {
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (found == children_.end()) return nullptr;
    // Ownership moves out before the erase; otherwise erasing the slot would destroy the node.
    std::unique_ptr<Node> owned = std::move(*found);
    children_.erase(found);
    owned->parent_ = nullptr;
    return owned;
}

// Exit and cleanup run while the parent link still stands. The stage takes the memory because a
// callback of this very node may be on the call stack. With no engine the node is destroyed when
// this function returns, so nothing may touch its members after takeChild().
void Node::removeFromParent(bool withCleanup) {
    if (parent_ == nullptr) return;
    if (running_) onExit();
    if (withCleanup) cleanup();
    std::unique_ptr<Node> self = parent_->takeChild(this);
    if (Engine::exists()) {
        Engine::get().stage().releaseLater(std::move(self));
    }
}

void Node::removeAllChildren(bool withCleanup) {
    while (!children_.empty()) children_.back()->removeFromParent(withCleanup);
}

// The caller becomes the owner. A node without a parent gives null.
std::unique_ptr<Node> Node::detachFromParent() {
    if (parent_ == nullptr) return nullptr;
    if (running_) onExit();
    return parent_->takeChild(this);
}

void Node::onEnter() {
    // Set before the children are visited, so a child added during the walk enters through
    // adoptChild().
    running_ = true;
    // Walks a snapshot because a child's onEnter may change children_, which would upset a direct
    // loop. The checks below skip children that have since left or have already entered.
    std::vector<Node*> current;
    for (const auto& child : children_) current.push_back(child.get());
    for (Node* child : current) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    // Cleared first, so a child added while the node is leaving does not enter.
    running_ = false;
    std::vector<Node*> current;
    for (const auto& child : children_) current.push_back(child.get());
    for (Node* child : current) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

// Scales, then rotates, then moves. At 90 degrees with scale 1, a = 0, b = -1, c = 1 and d = 0, so
// the point (1, 0) turns to (0, -1), downwards.
AffineTransform Node::nodeToParentTransform() const {
    const double radians = double(rotation_) * std::numbers::pi / 180.0;
    const float cosine = static_cast<float>(std::cos(radians));
    const float sine = static_cast<float>(std::sin(radians));
    AffineTransform t;
    // Clockwise rotation with y pointing up.
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    const float anchorX = anchor_.x * contentSize_.width;
    const float anchorY = anchor_.y * contentSize_.height;
    // Puts the anchor point exactly on position_. Unrotated at scale 1, a 100 x 50 node with
    // anchor (0.5, 0.5) at (200, 100) gets the translation (150, 75).
    t.tx = position_.x - (t.a * anchorX + t.c * anchorY);
    t.ty = position_.y - (t.b * anchorX + t.d * anchorY);
    return t;
}

// The local transform applies first, then each ancestor's up to the root.
AffineTransform Node::nodeToWorldTransform() const {
    const AffineTransform local = nodeToParentTransform();
    return parent_ ? parent_->nodeToWorldTransform().after(local) : local;
}

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    const AffineTransform t = nodeToWorldTransform();
    const float determinant = t.a * t.d - t.b * t.c;
    // A scale of 0 on this node or an ancestor flattens the transform, which then has no inverse;
    // dividing would give infinities or NaN.
    if (determinant == 0.0f) return {};
    const float x = world.x - t.tx;
    const float y = world.y - t.ty;
    return {(t.d * x - t.c * y) / determinant, (-t.b * x + t.a * y) / determinant};
}

// The node owns the action. The returned pointer is for use while the action runs, since a
// finished action is freed by the sweep after a step.
Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    raw->start(*this);
    raw->setFirstTick(nextTick());
    actions_.push_back(std::move(action));
    return raw;
}

void Node::stopAllActions() {
    for (const auto& action : actions_) {
        if (!action->isDone()) action->stop();
    }
    // While this node is stepping its actions one of them is running: free them afterwards.
    if (!steppingActions_) actions_.clear();
}

// Finished actions that still await the sweep are not counted.
std::size_t Node::numberOfRunningActions() const {
    return static_cast<std::size_t>(std::count_if(
        actions_.begin(), actions_.end(), [](const std::unique_ptr<Action>& a) { return !a->isDone(); }));
}

void Node::update(float) {}

void Node::scheduleOnce(std::function<void(float)> callback, float delaySeconds) {
    timers_.push_back({std::move(callback), double(delaySeconds), 0.0, nextTick(), false});
}

// Timers are marked rather than erased because a timer callback may be calling this while
// stepTimers() walks the vector. The per-frame update is switched off too.
void Node::unscheduleAll() {
    for (Timer& timer : timers_) timer.done = true;
    unscheduleUpdate();
}

void Node::addTouchListener(std::shared_ptr<TouchListener> listener) {
    if (listener) touchListeners_.push_back(std::move(listener));
}

std::shared_ptr<CustomEventListener> Node::addCustomEventListener(
    const std::string& eventName, std::function<void(CustomEvent&)> callback) {
    auto listener = std::make_shared<CustomEventListener>(eventName, std::move(callback));
    customListeners_.push_back(listener);
    return listener;
}

void Node::removeAllListeners() {
    for (const auto& listener : touchListeners_) listener->disable();
    for (const auto& listener : customListeners_) listener->disable();
    touchListeners_.clear();
    customListeners_.clear();
}

// Reaches the whole subtree but leaves the tree itself and the running state as they are.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    removeAllListeners();
    for (const auto& child : children_) child->cleanup();
}

// Goes by index and rereads the size, as callbacks may add timers during the walk. Those carry a
// later first tick and wait for it.
void Node::stepTimers(float dt, std::uint64_t tick) {
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].done || timers_[i].firstTick > tick) continue;
        timers_[i].elapsed += dt;
        if (timers_[i].elapsed + kTimeSlack >= timers_[i].delay) {
            // Marked before the callback runs, so the timer counts as spent whatever the callback
            // does.
            timers_[i].done = true;
            // The callback may schedule more calls, which can move the vector.
            const auto callback = timers_[i].callback;
            // The callback gets the accumulated time, not the delay: a delay of 0.1 with ticks of
            // 0.0625 fires on the second tick with 0.125.
            const float elapsed = static_cast<float>(timers_[i].elapsed);
            if (callback) callback(elapsed);
        }
    }
    std::erase_if(timers_, [](const Timer& timer) { return timer.done; });
}

void Node::stepActions(float dt, std::uint64_t tick) {
    // Makes stopAllActions() keep the action objects, so an action that stops all of them from
    // within its step isn't freed under itself.
    steppingActions_ = true;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        Action* action = actions_[i].get();
        if (action->isDone() || action->firstTick() > tick) continue;
        action->step(dt);
    }
    steppingActions_ = false;
    sweepFinishedActions();
}

void Node::sweepFinishedActions() {
    std::erase_if(actions_, [](const std::unique_ptr<Action>& action) { return action->isDone(); });
}

Sprite::Sprite() { setDefaultAnchor({0.5f, 0.5f}); }

std::unique_ptr<Sprite> Sprite::create(const std::string& picturePath) {
    // The constructor is protected, so std::make_unique cannot reach it.
    std::unique_ptr<Sprite> sprite(new Sprite());
    if (!sprite->setPicture(picturePath)) return nullptr;
    return sprite;
}

bool Sprite::setPicture(const std::string& picturePath) {
    if (!Engine::exists()) return false;
    // The size is looked up before anything is stored, so a failure leaves both path and content
    // size unchanged.
    const std::optional<Size> size = Engine::get().platform().pictureSize(picturePath);
    if (!size) return false;
    picturePath_ = picturePath;
    setContentSize(*size);
    return true;
}

Label::Label() { setDefaultAnchor({0.5f, 0.5f}); }

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& fontPath,
                                     float fontSize, TextAlignment alignment,
                                     VerticalAlignment verticalAlignment) {
    std::unique_ptr<Label> label(new Label());
    label->fontPath_ = fontPath;
    label->fontSize_ = fontSize;
    label->alignment_ = alignment;
    label->verticalAlignment_ = verticalAlignment;
    // Comes last because it measures the text with the font and size set above.
    label->setText(text);
    return label;
}

void Label::setText(const std::string& text) {
    text_ = text;
    layOut();
}

void Label::setBoxWidth(float width) {
    boxWidth_ = width;
    layOut();
}

void Label::layOut() {
    shownText_ = text_;
    if (!Engine::exists()) return;
    Platform& platform = Engine::get().platform();
    // Wraps before measuring, so the content height includes the lines the box adds.
    if (boxWidth_ > 0.0f) shownText_ = platform.wrapText(text_, fontPath_, fontSize_, boxWidth_);
    setContentSize(platform.measureText(shownText_, fontPath_, fontSize_));
}

// Works with y up, so top alignment leaves the spare height below. A 60 x 20 block centred both
// ways in a 100 x 40 area gives left 20, bottom 10, right 80 and top 30.
LocalRect Label::blockRect(Size drawn) const {
    const Size area = contentSize();
    float left = 0.0f;
    if (alignment_ == TextAlignment::Center) left = (area.width - drawn.width) * 0.5f;
    if (alignment_ == TextAlignment::Right) left = area.width - drawn.width;
    float bottom = area.height - drawn.height;
    if (verticalAlignment_ == VerticalAlignment::Center) bottom = (area.height - drawn.height) * 0.5f;
    if (verticalAlignment_ == VerticalAlignment::Bottom) bottom = 0.0f;
    return {left, bottom, left + drawn.width, bottom + drawn.height};
}

// Calls init() after construction, as a virtual call inside the constructor would not reach a
// derived override.
std::unique_ptr<Layer> Layer::create() {
    auto layer = std::make_unique<Layer>();
    layer->init();
    return layer;
}

bool Layer::init() {
    setAnchorPoint({0.0f, 0.0f});
    if (Engine::exists()) setContentSize(Engine::get().stage().visibleSize());
    return true;
}

std::unique_ptr<Scene> Scene::create() {
    auto scene = std::make_unique<Scene>();
    if (Engine::exists()) scene->setContentSize(Engine::get().stage().visibleSize());
    return scene;
}

}  // namespace engine
