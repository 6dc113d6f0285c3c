#pragma once

#include <memory>
#include <vector>

#include "engine/events.h"
#include "engine/node.h"
#include "model/wf_catalogue.h"
#include "picturebook/detail.h"
#include "ui/button.h"

// The picture book: the 61 kinds six to a page, with page buttons that wrap around at both
// ends and a back button to the tank view. A slot whose kind has appeared in the tank shows
// its portrait and opens the detail popup; the others show the placeholder. The found flags
// are read from the store each time a page is shown; nothing here writes to the store.
class PictureBookScene : public engine::Layer {
public:
    static constexpr const char* kSceneName = "picturebook";
    static constexpr const char* kBackgroundPath = "Image/Scenes/PictureBook/PictureBook_back.png";
    static constexpr int kKindCount = WF_Catalogue::kKindCount;
    static constexpr int kKindsPerPage = 6;
    static constexpr float kPageLabelFontSize = 45.0f;

    static std::unique_ptr<engine::Scene> createScene();

    PictureBookScene();
    bool init() override;

    // Shows a page, 0-based; a page past the last one shows the first.
    void changeSprites(int page);
    void nextPage();
    void prevPage();
    // Back to the tank view, through the fade.
    void changeScene();

    // Buttons first, then the slots: every slot hit plays the sound and opens its popup.
    bool onTouchBegan(const engine::Touch& touch);

    int pageCount() const;
    int currentPage() const { return currentPage_; }
    const std::vector<Detail>& entries() const { return entries_; }
    const std::vector<std::unique_ptr<Button>>& buttons() const { return buttons_; }
    const engine::Label* pageLabel() const { return pageLabel_; }

private:
    int kindsPerPage_;
    std::vector<Detail> entries_;
    int currentPage_;
    std::vector<std::unique_ptr<Button>> buttons_;
    engine::Label* pageLabel_ = nullptr;  // owned by the scene graph
    const char* soundPath_;
};
