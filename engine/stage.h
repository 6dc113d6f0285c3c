#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/platform.h"

namespace engine {

// How the design area is fitted to the screen.
enum class FitPolicy { ShowAll };

// The stage runs one scene at a time, ticks it, changes scenes through fades, routes touches
// and named events, and frees removed nodes once nobody can be iterating over them.
class Stage {
public:
    Stage();
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Display.
    void setSurfaceAttributes(SurfaceAttributes attributes) { surfaceAttributes_ = attributes; }
    SurfaceAttributes surfaceAttributes() const { return surfaceAttributes_; }
    View* view() const { return view_.get(); }
    void setView(std::unique_ptr<View> view) { view_ = std::move(view); }
    void setDesignResolution(Size size, FitPolicy policy);
    Size designResolution() const { return designSize_; }
    // The visible part of the design area. With ShowAll it is the whole design area.
    Vec2 visibleOrigin() const { return visibleOrigin_; }
    Size visibleSize() const { return visibleSize_; }
    void setFrameInterval(float seconds) { frameInterval_ = seconds; }
    float frameInterval() const { return frameInterval_; }
    void setStatsShown(bool shown) { statsShown_ = shown; }
    bool statsShown() const { return statsShown_; }

    // Scenes. The first scene runs at once; later ones replace it through a fade during which
    // touches are ignored; then the old scene leaves the stage and is destroyed.
    void runWithScene(std::unique_ptr<Scene> scene);
    void replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds);
    Scene* runningScene() const { return running_.get(); }
    Scene* leavingScene() const { return leaving_.get(); }
    bool isInTransition() const { return leaving_ != nullptr; }
    // During a fade, how much of the screen is covered in black (0 to 255), and which scene shows.
    std::uint8_t fadeCoverOpacity() const;
    Scene* sceneToDraw() const;

    // The loop. Pausing stops ticks, actions and scheduled calls; the first tick after resuming
    // has dt = 0; dt is capped at 0.25 s.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void tick(float dt);
    std::uint64_t tickCount() const { return tickCount_; }

    // The width a fingertip covers on the screen, in the screen's own pixels (CSS pixels in a
    // browser): the least a button's touch area should measure each way.
    static constexpr float kFingertipPixels = 44.0f;
    // The same in design points, as the screen shows the game now: 85 on a phone 390 pixels
    // wide (the default), more where the game is shown smaller. The platform keeps it up to
    // date from its letterbox's scale before it delivers a touch.
    float minimumTouchSide() const { return minimumTouchSide_; }
    void setMinimumTouchSide(float designPoints);
    // kFingertipPixels in design points at a letterbox scale of `pixelsPerPoint`.
    void fitTouchSideToScale(float pixelsPerPoint);

    // Input, in design points.
    void touchBegan(Vec2 location);
    void touchMoved(Vec2 location);
    void touchEnded(Vec2 location);
    void touchCancelled(Vec2 location);

    // Dispatches to the listeners of that name, top-most node first; dropped when nobody listens.
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    // Keeps a removed node alive until the outermost tick or dispatch has returned.
    void releaseLater(std::unique_ptr<Node> node);
    void freeReleasedNodes();

    // Nodes of a scene in drawing order (the order the renderer uses).
    static void collectInDrawingOrder(Node& root, std::vector<Node*>& out);

private:
    class DispatchScope;
    void finishTransition();
    std::vector<std::shared_ptr<TouchListener>> touchListenersTopFirst() const;

    SurfaceAttributes surfaceAttributes_;
    std::unique_ptr<View> view_;
    Size designSize_{750.0f, 1334.0f};
    Vec2 visibleOrigin_;
    Size visibleSize_{750.0f, 1334.0f};
    float frameInterval_ = 1.0f / 60.0f;
    bool statsShown_ = false;
    float minimumTouchSide_ = 85.0f;

    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> leaving_;
    float fadeDuration_ = 0.0f;
    double fadeElapsed_ = 0.0;

    bool paused_ = false;
    bool resumedSincePause_ = false;
    std::uint64_t tickCount_ = 0;
    int dispatchDepth_ = 0;

    std::vector<std::shared_ptr<TouchListener>> claimedTouch_;
    std::vector<std::unique_ptr<Node>> released_;
    // Storage for the list of nodes a tick walks, reused so a frame allocates nothing for it.
    std::vector<Node*> tickNodes_;
};

}  // namespace engine
