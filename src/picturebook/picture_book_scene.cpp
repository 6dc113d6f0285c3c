/*
 * Builds the picture book screen and turns touches into page changes, detail popups or the way
 * back to the tank view. init() sets up the background, buttons, label and slots once; from then
 * on the same slots are reused, and changeSprites() gives them the kinds of the page to show.
 * nextPage() and prevPage() just work out a page number and hand it over. Touches come in through
 * onTouchBegan(), while custom events reach the page methods and changeScene().
 */
#include "picturebook/picture_book_scene.h"

#include "common/game_events.h"
#include "common/game_font.h"
#include "common/scene_flow.h"
#include "common/screen_scene.h"
#include "common/sound.h"
#include "common/visible_area.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "ui/touch_area.h"

namespace {

// Where the six slots stand, from the centre of the visible area: two rows of three.
constexpr engine::Vec2 kSlotOffsets[PictureBookScene::kKindsPerPage] = {
    {-230.0f, 130.0f}, {-30.0f, 130.0f}, {170.0f, 130.0f},
    {-230.0f, -210.0f}, {-30.0f, -210.0f}, {170.0f, -210.0f},
};

void purgeCaches() {
    engine::Engine::get().platform().purgeCachedResources();
}

}  // namespace

std::unique_ptr<engine::Scene> PictureBookScene::createScene() {
    return createScreenScene<PictureBookScene>(kSceneName, 0);
}

PictureBookScene::PictureBookScene()
    : kindsPerPage_(kKindsPerPage), currentPage_(0), soundPath_(SoundPath::kButton) {}

bool PictureBookScene::init() {
    if (!engine::Layer::init()) return false;
    purgeCaches();

    const engine::Vec2 centre = visibleCentre();

    if (std::unique_ptr<engine::Sprite> background = engine::Sprite::create(kBackgroundPath)) {
        background->setPosition(centre);
        addChild(std::move(background), 0);
    } else {
        engine::Log::write("画像読み込み失敗");
    }

    buttons_.push_back(std::make_unique<Button_Prev>(*this));
    buttons_.push_back(std::make_unique<Button_Next>(*this));
    buttons_.push_back(std::make_unique<Button_Back>(*this));

    std::unique_ptr<engine::Label> label =
        engine::Label::create(engine::formatText("1/%d", pageCount()), GameFont::kPath, kPageLabelFontSize,
                              engine::TextAlignment::Left, engine::VerticalAlignment::Top);
    label->setColor(engine::kBlack);
    // The page buttons stand at oy + 200; the label's height is not offset, as on the phone.
    label->setPosition(centre.x - 50.0f, 200.0f);
    // The scene graph takes the label here; the raw pointer stays so that changeSprites() can
    // rewrite the text.
    pageLabel_ = addChild(std::move(label));

    currentPage_ = 0;
    entries_.reserve(static_cast<std::size_t>(kindsPerPage_));
    for (const engine::Vec2 offset : kSlotOffsets) entries_.emplace_back(centre + offset, *this);
    // Needs the label and the slots in place: it rewrites the one and walks the other, which would
    // be empty any earlier.
    changeSprites(0);

    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    listener->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    addTouchListener(std::move(listener));

    Sound::preloadEffect(soundPath_);

    // The handlers capture this, so they must not outlive the scene.
    addCustomEventListener(GameEvent::kChangeScene, [this](engine::CustomEvent&) { changeScene(); });
    addCustomEventListener(GameEvent::kGoNext, [this](engine::CustomEvent&) { nextPage(); });
    addCustomEventListener(GameEvent::kGoPrev, [this](engine::CustomEvent&) { prevPage(); });
    return true;
}

// Rounds up: 61 kinds at 6 a page fill 10 pages and leave 1 kind, so there are 11.
int PictureBookScene::pageCount() const {
    return kKindCount / kindsPerPage_ + (kKindCount % kindsPerPage_ != 0 ? 1 : 0);
}

void PictureBookScene::changeSprites(int page) {
    const int pages = pageCount();
    // Just the upper end is caught here; a negative page would give negative kinds, so prevPage()
    // wraps before calling.
    if (page >= pages) page = 0;
    currentPage_ = page;
    if (pageLabel_ != nullptr) pageLabel_->setText(engine::formatText("%d/%d", page + 1, pages));
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // On the last page, 10, slot 0 gets kind 60 and the others 61 to 65, which name no kind,
        // so changeDisplay() must accept numbers past the end.
        const int kind = page * kindsPerPage_ + static_cast<int>(i);
        entries_[i].changeDisplay(kind);
        engine::Log::writef("%d", kind);
    }
    // The pictures of the page before can go now.
    purgeCaches();
}

void PictureBookScene::nextPage() {
    int page = currentPage_ + 1;
    if (page >= pageCount()) page = 0;
    changeSprites(page);
}

void PictureBookScene::prevPage() {
    changeSprites(currentPage_ <= 0 ? pageCount() - 1 : currentPage_ - 1);
}

void PictureBookScene::changeScene() {
    SceneFlow::fadeTo(Screen::Game);
}

bool PictureBookScene::onTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 location = touch.location;
    // The buttons' touch areas grow only into space no entry takes.
    std::vector<TouchRect> entryAreas;
    for (const Detail& entry : entries_) {
        // A slot without a hit area adds nothing, so it does not hold back the buttons.
        if (const std::optional<TouchRect> area = hitRectOf(entry.sprite())) entryAreas.push_back(*area);
    }
    if (Button* button = findTappedButton(buttons_, location, entryAreas)) {
        Sound::playEffectOnce(soundPath_);
        button->tapAction();
        return true;
    }
    if (entries_.empty()) return false;
    for (Detail& entry : entries_) {
        if (!entry.spriteTapped(location)) continue;
        Sound::playEffectOnce(soundPath_);
        entry.createPopup();
    }
    // The touch counts as handled even when it hit no slot.
    return true;
}
