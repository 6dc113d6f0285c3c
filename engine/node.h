#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/geometry.h"
#include "engine/platform.h"

namespace engine {

class Action;

enum class NodeKind { Node, Scene, Layer, Sprite, Label };

// A node of the scene graph. A node owns its children; nothing else owns a node. Positions are
// in the parent's unscaled content coordinates, (0, 0) at the parent's lower-left corner.
class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create();
    virtual NodeKind kind() const { return NodeKind::Node; }

    // A name for tools and tests; screens name their scene ("title", "game", ...).
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }

    // Placement.
    void setPosition(Vec2 position) { position_ = position; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    Vec2 anchorPoint() const { return anchor_; }
    void setContentSize(Size size) { contentSize_ = size; }
    Size contentSize() const { return contentSize_; }
    void setScale(float scale) { scaleX_ = scale; scaleY_ = scale; }
    void setScale(float scaleX, float scaleY) { scaleX_ = scaleX; scaleY_ = scaleY; }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float rotation() const { return rotation_; }

    // Looks.
    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t opacity() const { return opacity_; }
    // Own opacity times the parent's shown opacity.
    std::uint8_t displayedOpacity() const;
    void setColor(Color3 color) { color_ = color; }
    Color3 color() const { return color_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // The tree.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int localZOrder = 0) {
        T* raw = child.get();
        adoptChild(std::unique_ptr<Node>(std::move(child)), localZOrder);
        return raw;
    }
    Node* parent() const { return parent_; }
    // In order of arrival.
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // By local z-order, ties in order of arrival.
    std::vector<Node*> childrenInDrawingOrder() const;
    int localZOrder() const { return localZOrder_; }
    void setLocalZOrder(int z) { localZOrder_ = z; }
    std::uint64_t orderOfArrival() const { return orderOfArrival_; }

    // Takes this node out of its parent. With cleanup its actions, scheduled calls and listeners
    // stop for the whole subtree. The memory is freed after the current tick or dispatch.
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // Takes this node out of its parent and hands it back, actions and listeners kept.
    std::unique_ptr<Node> detachFromParent();

    // True while the node is part of the running scene (between its enter and leave).
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // Coordinates.
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertToNodeSpace(Vec2 world) const;

    // Actions: any number may run on one node.
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    std::size_t numberOfRunningActions() const;

    // Per-frame update: once scheduled, update(dt) runs every tick while the node is running.
    void scheduleUpdate() { updateScheduled_ = true; }
    void unscheduleUpdate() { updateScheduled_ = false; }
    bool isUpdateScheduled() const { return updateScheduled_; }
    virtual void update(float dt);
    // Runs the callback once, after the delay has passed in ticks of the running scene.
    void scheduleOnce(std::function<void(float)> callback, float delaySeconds);
    void unscheduleAll();

    // Listeners bound to this node; they live and die with it.
    void addTouchListener(std::shared_ptr<TouchListener> listener);
    std::shared_ptr<CustomEventListener> addCustomEventListener(
        const std::string& eventName, std::function<void(CustomEvent&)> callback);
    void removeAllListeners();
    const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const { return touchListeners_; }
    const std::vector<std::shared_ptr<CustomEventListener>>& customListeners() const {
        return customListeners_;
    }

    // Stops actions, scheduled calls and listeners of this node and all below it.
    void cleanup();

    // Called by the stage once per tick.
    void stepTimers(float dt, std::uint64_t tick);
    void stepActions(float dt, std::uint64_t tick);

private:
    struct Timer {
        std::function<void(float)> callback;
        double delay = 0.0;
        double elapsed = 0.0;
        std::uint64_t firstTick = 0;
        bool done = false;
    };

    void adoptChild(std::unique_ptr<Node> child, int localZOrder);
    std::unique_ptr<Node> takeChild(Node* child);
    void sweepFinishedActions();

    std::string name_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    std::uint8_t opacity_ = 255;
    Color3 color_ = kWhite;
    bool visible_ = true;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    bool running_ = false;
    bool updateScheduled_ = false;
    bool steppingActions_ = false;

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Action>> actions_;
    std::vector<Timer> timers_;
    std::vector<std::shared_ptr<TouchListener>> touchListeners_;
    std::vector<std::shared_ptr<CustomEventListener>> customListeners_;

protected:
    // Sprites and labels centre their anchor.
    void setDefaultAnchor(Vec2 anchor) { anchor_ = anchor; }
};

// A picture. Changing the picture changes the content size.
class Sprite : public Node {
public:
    // Nothing when the picture is missing, refused or unreadable.
    static std::unique_ptr<Sprite> create(const std::string& picturePath);
    NodeKind kind() const override { return NodeKind::Sprite; }

    // False (and the old picture kept) when the new one cannot be loaded.
    bool setPicture(const std::string& picturePath);
    const std::string& picturePath() const { return picturePath_; }

protected:
    Sprite();

private:
    std::string picturePath_;
};

// A block of text in a TrueType font; "\n" breaks lines, and so does a box's width when it has
// one. Its colour is the node colour.
class Label : public Node {
public:
    static std::unique_ptr<Label> create(const std::string& text, const std::string& fontPath,
                                         float fontSize,
                                         TextAlignment alignment = TextAlignment::Left,
                                         VerticalAlignment verticalAlignment = VerticalAlignment::Top);
    NodeKind kind() const override { return NodeKind::Label; }

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    // Lines wider than `width` break to fit it (see engine/text_wrap.h); 0, the default, is no
    // box: lines break only at "\n".
    void setBoxWidth(float width);
    float boxWidth() const { return boxWidth_; }
    // The text as it is drawn: with "\n" where the box breaks it.
    const std::string& shownText() const { return shownText_; }
    const std::string& fontPath() const { return fontPath_; }
    float fontSize() const { return fontSize_; }
    TextAlignment alignment() const { return alignment_; }
    VerticalAlignment verticalAlignment() const { return verticalAlignment_; }

    // Where a drawn block of text of this size (in design points) stands in the label's content
    // area, by the label's alignment.
    LocalRect blockRect(Size drawn) const;

protected:
    Label();

private:
    void layOut();

    std::string text_;
    std::string shownText_;
    float boxWidth_ = 0.0f;
    std::string fontPath_;
    float fontSize_ = 12.0f;
    TextAlignment alignment_ = TextAlignment::Left;
    VerticalAlignment verticalAlignment_ = VerticalAlignment::Top;
};

// A full-screen node: anchor at its lower-left corner, content size the visible size.
// Screens and popups derive from it and do their set-up in init().
class Layer : public Node {
public:
    static std::unique_ptr<Layer> create();
    NodeKind kind() const override { return NodeKind::Layer; }
    // The engine's own set-up of the layer; derived layers call it first.
    virtual bool init();
};

// The root of one screen.
class Scene : public Node {
public:
    static std::unique_ptr<Scene> create();
    NodeKind kind() const override { return NodeKind::Scene; }
};

}  // namespace engine
