#include "engine/stage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float kLongestFrame = 0.25f;
constexpr double kTimeSlack = 1e-6;

void collectSubtree(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (const auto& child : node.children()) collectSubtree(*child, out);
}

}  // namespace

// Counts nested ticks and dispatches; removed nodes are freed when the outermost one ends.
class Stage::DispatchScope {
public:
    explicit DispatchScope(Stage& stage) : stage_(stage) { ++stage_.dispatchDepth_; }
    ~DispatchScope() {
        if (--stage_.dispatchDepth_ == 0) stage_.freeReleasedNodes();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    Stage& stage_;
};

Stage::Stage() = default;

Stage::~Stage() {
    running_.reset();
    leaving_.reset();
    released_.clear();
}

void Stage::setDesignResolution(Size size, FitPolicy) {
    // Showing the whole design area scaled uniformly leaves borders outside it, so the visible
    // part of the design area is all of it.
    designSize_ = size;
    visibleOrigin_ = {0.0f, 0.0f};
    visibleSize_ = size;
}

void Stage::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    DispatchScope scope(*this);
    if (leaving_) finishTransition();
    if (running_) {
        running_->onExit();
        // A touch or event still held on to one of its listeners must reach nothing of it.
        running_->cleanup();
        releaseLater(std::move(running_));
    }
    running_ = std::move(scene);
    running_->onEnter();
}

void Stage::replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds) {
    if (!scene) return;
    if (!running_) {
        runWithScene(std::move(scene));
        return;
    }
    DispatchScope scope(*this);
    if (leaving_) finishTransition();
    leaving_ = std::move(running_);
    running_ = std::move(scene);
    fadeDuration_ = std::max(fadeSeconds, 0.0f);
    fadeElapsed_ = 0.0;
    claimedTouch_.clear();
    running_->onEnter();
    if (fadeDuration_ <= 0.0f) finishTransition();
}

void Stage::finishTransition() {
    if (!leaving_) return;
    std::unique_ptr<Scene> old = std::move(leaving_);
    old->onExit();
    old->cleanup();
    releaseLater(std::move(old));
}

std::uint8_t Stage::fadeCoverOpacity() const {
    if (!leaving_ || fadeDuration_ <= 0.0f) return 0;
    const double progress = std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0);
    const double cover = progress < 0.5 ? progress * 2.0 : (1.0 - progress) * 2.0;
    return static_cast<std::uint8_t>(cover * 255.0 + 0.5);
}

Scene* Stage::sceneToDraw() const {
    if (leaving_ && fadeDuration_ > 0.0f && fadeElapsed_ < fadeDuration_ * 0.5) return leaving_.get();
    return running_.get();
}

void Stage::pause() { paused_ = true; }

void Stage::resume() {
    if (!paused_) return;
    paused_ = false;
    resumedSincePause_ = true;
}

void Stage::tick(float dt) {
    if (paused_) return;
    if (resumedSincePause_) {
        dt = 0.0f;
        resumedSincePause_ = false;
    }
    dt = std::clamp(dt, 0.0f, kLongestFrame);
    ++tickCount_;
    DispatchScope scope(*this);
    if (running_) {
        // Nodes added during the tick wait for the next one; removed ones stay allocated until
        // the tick ends, so the list stays valid. The list's storage is kept from tick to tick;
        // a tick nested in this one finds none and makes its own.
        std::vector<Node*> nodes = std::exchange(tickNodes_, {});
        nodes.clear();
        collectSubtree(*running_, nodes);
        for (Node* node : nodes) {
            if (node->isRunning() && node->isUpdateScheduled()) node->update(dt);
        }
        for (Node* node : nodes) {
            if (node->isRunning()) node->stepTimers(dt, tickCount_);
        }
        for (Node* node : nodes) {
            if (node->isRunning()) node->stepActions(dt, tickCount_);
        }
        nodes.clear();
        tickNodes_ = std::move(nodes);
    }
    if (leaving_) {
        fadeElapsed_ += dt;
        if (fadeElapsed_ + kTimeSlack >= fadeDuration_) finishTransition();
    }
}

void Stage::collectInDrawingOrder(Node& root, std::vector<Node*>& out) {
    const std::vector<Node*> children = root.childrenInDrawingOrder();
    auto firstNonNegative = std::find_if(children.begin(), children.end(),
                                         [](const Node* child) { return child->localZOrder() >= 0; });
    for (auto it = children.begin(); it != firstNonNegative; ++it) collectInDrawingOrder(**it, out);
    out.push_back(&root);
    for (auto it = firstNonNegative; it != children.end(); ++it) collectInDrawingOrder(**it, out);
}

std::vector<std::shared_ptr<TouchListener>> Stage::touchListenersTopFirst() const {
    std::vector<std::shared_ptr<TouchListener>> listeners;
    if (!running_) return listeners;
    std::vector<Node*> nodes;
    collectInDrawingOrder(*running_, nodes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        for (const auto& listener : (*it)->touchListeners()) listeners.push_back(listener);
    }
    return listeners;
}

void Stage::setMinimumTouchSide(float designPoints) {
    // A letterbox of no size (a window being made) leaves the last sensible value.
    if (std::isfinite(designPoints) && designPoints > 0.0f) minimumTouchSide_ = designPoints;
}

void Stage::fitTouchSideToScale(float pixelsPerPoint) {
    if (pixelsPerPoint > 0.0f) setMinimumTouchSide(kFingertipPixels / pixelsPerPoint);
}

void Stage::touchBegan(Vec2 location) {
    claimedTouch_.clear();
    if (!running_ || paused_ || isInTransition()) return;
    DispatchScope scope(*this);
    const Touch touch{location};
    for (const auto& listener : touchListenersTopFirst()) {
        if (!listener->isEnabled() || !listener->onTouchBegan) continue;
        if (listener->onTouchBegan(touch)) {
            claimedTouch_.push_back(listener);
            if (listener->swallowTouches) break;
        }
        // A claimed touch that started a scene change goes no further.
        if (isInTransition()) break;
    }
}

void Stage::touchMoved(Vec2 location) {
    if (paused_ || isInTransition()) return;
    DispatchScope scope(*this);
    const Touch touch{location};
    const auto claimed = claimedTouch_;
    for (const auto& listener : claimed) {
        if (listener->isEnabled() && listener->onTouchMoved) listener->onTouchMoved(touch);
    }
}

void Stage::touchEnded(Vec2 location) {
    const auto claimed = std::exchange(claimedTouch_, {});
    if (paused_ || isInTransition()) return;
    DispatchScope scope(*this);
    const Touch touch{location};
    for (const auto& listener : claimed) {
        if (listener->isEnabled() && listener->onTouchEnded) listener->onTouchEnded(touch);
    }
}

void Stage::touchCancelled(Vec2 location) {
    const auto claimed = std::exchange(claimedTouch_, {});
    DispatchScope scope(*this);
    const Touch touch{location};
    for (const auto& listener : claimed) {
        if (listener->isEnabled() && listener->onTouchCancelled) listener->onTouchCancelled(touch);
    }
}

void Stage::dispatchCustomEvent(const std::string& name, void* userData) {
    DispatchScope scope(*this);
    std::vector<std::shared_ptr<CustomEventListener>> listeners;
    // The running scene first; a scene still fading out hears events too, so that going to
    // the background in the middle of a change of screen still saves the old screen.
    for (Scene* scene : {running_.get(), leaving_.get()}) {
        if (scene == nullptr) continue;
        std::vector<Node*> nodes;
        collectInDrawingOrder(*scene, nodes);
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            for (const auto& listener : (*it)->customListeners()) {
                if (listener->eventName() == name) listeners.push_back(listener);
            }
        }
    }
    if (listeners.empty()) return;
    CustomEvent event(name, userData);
    for (const auto& listener : listeners) {
        if (listener->isEnabled()) listener->notify(event);
    }
}

void Stage::releaseLater(std::unique_ptr<Node> node) {
    if (!node) return;
    // Freed at the end of the outermost tick or dispatch, even when removed outside one, so a
    // caller may still read the node right after removing it.
    released_.push_back(std::move(node));
}

void Stage::freeReleasedNodes() {
    while (!released_.empty()) {
        std::vector<std::unique_ptr<Node>> freeing = std::move(released_);
        released_.clear();
    }
}

}  // namespace engine
