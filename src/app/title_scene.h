#pragma once

#include <memory>
#include <vector>

#include "engine/events.h"
#include "engine/node.h"
#include "ui/button.h"
#include "ui/boxed_label.h"

// The title: top picture, start button, music and copyright line. Its start button leads to
// the tank view.
class TitleScene : public engine::Layer {
public:
    static constexpr const char* kSceneName = "title";
    static constexpr const char* kTopPicturePath = "Image/Scenes/Title/Top.png";
    // The copyright line, centred 200 points from the right edge.
    static constexpr TextBox kCopyrightBox{35.0f, {380.0f, 60.0f}};

    static std::unique_ptr<engine::Scene> createScene();

    TitleScene();
    bool init() override;

    // Answers true for every touch: the title claims them all.
    bool onTouchBegan(const engine::Touch& touch);
    void changeScene();

private:
    const char* buttonSound_;
    std::vector<std::unique_ptr<Button>> buttons_;
};
