#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "engine/node.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "game/game_scene.h"
#include "model/table.h"
#include "model/wf_manager.h"
#include "platform/sqlite/sqlite_store.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/sdl_handles.h"
#include "save/save_data.h"
#include "support/headless_stage.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

bool assetsBuilt(benchmark::State& state) {
    if (std::filesystem::exists(std::filesystem::path(DAPHNIA_TEST_RESOURCES) / "Image/Scenes/Game/BackGround.png")) {
        return true;
    }
    state.SkipWithError("the generated assets are not built");
    return false;
}

// A returning player's tank view: no tutorial and no event popup, 30 ordinary water fleas.
class TankView {
public:
    TankView() {
        Table::init();
        WF_Manager::resetProbability();
        world_.store().setInt(SaveKey::kFirstTime, 1);
        world_.store().setInt(SaveKey::kEventMonth, 2);
    }

    testing_support::HeadlessStage& world() { return world_; }

    GameScene& start() {
        world_.stage().runWithScene(GameScene::createScene());
        world_.stage().freeReleasedNodes();
        return *dynamic_cast<GameScene*>(world_.stage().runningScene()->children().front().get());
    }

private:
    testing_support::HeadlessStage world_;
};

// The tank view made from a store that holds a full tank of many kinds, left an hour or a year
// ago, so the catch-up makes all 30 of its draws (and builds nothing, the tank being full).
void BM_CreateGameSceneFullTankAndCatchUp(benchmark::State& state) {
    if (!assetsBuilt(state)) return;
    TankView view;
    engine::Store& store = view.world().store();
    for (int slot = 0; slot < SaveData::kSlotCount; ++slot) {
        store.setInt(SaveData::getExistanceKey(slot), slot % 29 + 1);
        SaveData::writeTime(SaveData::getRotKey(slot), view.world().clock().now() + 14400);
    }
    for (int kind = 0; kind < SaveData::kKindCount; ++kind) store.setInt(SaveData::getProbabilityKey(kind), 100);
    SaveData::writeTime(SaveKey::kExitTime, view.world().clock().now() - state.range(0));

    for (auto _ : state) {
        std::unique_ptr<engine::Scene> scene = GameScene::createScene();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        view.world().stage().freeReleasedNodes();
        view.world().clearLog();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateGameSceneFullTankAndCatchUp)->Arg(3600)->Arg(31536000)->Unit(benchmark::kMillisecond);

// One frame of the tank view with 30 water fleas pulsing and drifting, with no spawn or minute
// tick due: the game's frame step and the engine's actions. A fresh tank view is made before
// a minute of frames has passed.
void BM_TankViewFrameNoTickDue(benchmark::State& state) {
    if (!assetsBuilt(state)) return;
    TankView view;
    view.start();
    int frames = 0;
    for (auto _ : state) {
        if (frames == 3000) {
            state.PauseTiming();
            view.start();
            view.world().clearLog();
            frames = 0;
            state.ResumeTiming();
        }
        view.world().stage().tick(kFrame);
        ++frames;
    }
}
BENCHMARK(BM_TankViewFrameNoTickDue)->Unit(benchmark::kMicrosecond);

// A tank view in mid-swim, to be drawn.
GameScene& swimmingTankView(TankView& view) {
    GameScene& game = view.start();
    for (int frame = 0; frame < 90; ++frame) view.world().stage().tick(kFrame);
    return game;
}

// Drawing the tank view's frames at the design resolution with the software renderer, through
// the scene graph, while all 30 water fleas swim: the stage ticks between two frames (untimed).
// The layers below the fleas come from the backdrop, whose redraws are counted; of the frame
// only the areas where fleas moved are drawn again, whose share of the screen is counted.
void BM_DrawTankViewFrame(benchmark::State& state) {
    if (!assetsBuilt(state)) return;
    TankView view;
    swimmingTankView(view);
    sdl::OffscreenRenderer renderer(view.world().platform().assets());
    renderer.render(view.world().stage());  // the first frame decodes the pictures
    const std::uint64_t redrawsBefore = renderer.scene()->backdropRedraws();
    double redrawnShare = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        view.world().stage().tick(kFrame);
        state.ResumeTiming();
        renderer.render(view.world().stage());
        benchmark::DoNotOptimize(renderer.picture()->pixels);
        redrawnShare += renderer.scene()->redrawnShare();
    }
    state.counters["backdrop_nodes"] = static_cast<double>(renderer.scene()->backdropNodes());
    state.counters["backdrop_redraws"] = static_cast<double>(renderer.scene()->backdropRedraws() - redrawsBefore);
    state.counters["redrawn_share"] = redrawnShare / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawTankViewFrame)->Unit(benchmark::kMillisecond);

// The same frames drawn naively by the same renderer: every node, every frame, each scaled
// picture scaled as it is drawn. The pixels are the same as above.
void BM_DrawTankViewFrameEveryNode(benchmark::State& state) {
    if (!assetsBuilt(state)) return;
    TankView view;
    swimmingTankView(view);
    sdl::OffscreenRenderer renderer(view.world().platform().assets());
    renderer.scene()->setBackdropEnabled(false);
    renderer.scene()->setScaledCopiesEnabled(false);
    renderer.render(view.world().stage());
    for (auto _ : state) {
        state.PauseTiming();
        view.world().stage().tick(kFrame);
        state.ResumeTiming();
        renderer.render(view.world().stage());
        benchmark::DoNotOptimize(renderer.picture()->pixels);
    }
}
BENCHMARK(BM_DrawTankViewFrameEveryNode)->Unit(benchmark::kMillisecond);

// The baseline for the frame above: the same pictures and texts at the same places, drawn
// straight through SDL's software renderer from a flat list, with no scene graph.
class FlatFrame {
public:
    FlatFrame(const engine::AssetLibrary& assets, engine::Stage& stage) : fonts_(assets) {
        picture_.reset(SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer_.reset(SDL_CreateSoftwareRenderer(picture_.get()));
        if (!renderer_) return;
        pictures_ = std::make_unique<sdl::PictureCache>(renderer_.get(), assets);
        std::vector<engine::Node*> nodes;
        engine::Stage::collectInDrawingOrder(*stage.runningScene(), nodes);
        for (engine::Node* node : nodes) addNode(*node);
    }

    bool ready() const { return renderer_ != nullptr; }

    void draw() {
        SDL_Renderer* renderer = renderer_.get();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect area{0, 0, 750, 1334};
        SDL_RenderSetClipRect(renderer, &area);
        for (const Quad& quad : quads_) {
            SDL_SetTextureColorMod(quad.texture, quad.color.r, quad.color.g, quad.color.b);
            SDL_SetTextureAlphaMod(quad.texture, quad.opacity);
            // Opaque pictures are copied without blending, as any careful drawing code would.
            SDL_SetTextureBlendMode(quad.texture, quad.opaque && quad.opacity == 255 && quad.angle == 0.0
                                                      ? SDL_BLENDMODE_NONE
                                                      : SDL_BLENDMODE_BLEND);
            if (quad.angle == 0.0) {
                SDL_RenderCopyF(renderer, quad.texture, nullptr, &quad.target);
            } else {
                SDL_RenderCopyExF(renderer, quad.texture, nullptr, &quad.target, quad.angle, nullptr, SDL_FLIP_NONE);
            }
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderFlush(renderer);
    }

    const SDL_Surface* picture() const { return picture_.get(); }

private:
    struct Quad {
        SDL_Texture* texture;
        bool opaque;
        SDL_FRect target;
        double angle;
        engine::Color3 color;
        std::uint8_t opacity;
    };

    void addNode(const engine::Node& node) {
        const std::uint8_t opacity = node.displayedOpacity();
        if (!node.isVisible() || opacity == 0) return;
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        engine::Size drawn = node.contentSize();
        engine::Vec2 corner;
        if (node.kind() == engine::NodeKind::Sprite) {
            const sdl::PictureCache::Picture picture =
                pictures_->picture(static_cast<const engine::Sprite&>(node).picturePath());
            texture = picture.texture;
            opaque = picture.opaque;
        } else if (node.kind() == engine::NodeKind::Label) {
            const auto& label = static_cast<const engine::Label&>(node);
            sdl::SurfacePtr block =
                fonts_.renderBlock(label.text(), label.fontPath(), label.fontSize(), label.alignment());
            if (!block) return;
            drawn = {static_cast<float>(block->w), static_cast<float>(block->h)};
            corner.y = node.contentSize().height - drawn.height;
            sdl::TexturePtr text(SDL_CreateTextureFromSurface(renderer_.get(), block.get()));
            if (!text) return;
            SDL_SetTextureScaleMode(text.get(), SDL_ScaleModeLinear);
            texture = text.get();
            texts_.push_back(std::move(text));
        }
        if (texture == nullptr) return;

        const engine::AffineTransform world = node.nodeToWorldTransform();
        const engine::Vec2 topLeft = world.apply({corner.x, corner.y + drawn.height});
        const engine::Vec2 bottomRight = world.apply({corner.x + drawn.width, corner.y});
        const float scaleX = node.scaleX();
        const float scaleY = node.scaleY();
        // Turned pictures are placed by their centre and turned about it.
        const engine::Vec2 centre = world.apply({corner.x + drawn.width * 0.5f, corner.y + drawn.height * 0.5f});
        const float width = node.rotation() == 0.0f ? bottomRight.x - topLeft.x : drawn.width * scaleX;
        const float height = node.rotation() == 0.0f ? topLeft.y - bottomRight.y : drawn.height * scaleY;
        const SDL_FRect target{centre.x - width * 0.5f, 1334.0f - centre.y - height * 0.5f, width, height};
        quads_.push_back({texture, opaque, target, node.rotation(), node.color(), opacity});
    }

    sdl::FontLibrary fonts_;
    sdl::SurfacePtr picture_;
    sdl::RendererPtr renderer_;
    std::unique_ptr<sdl::PictureCache> pictures_;
    std::vector<sdl::TexturePtr> texts_;
    std::vector<Quad> quads_;
};

// The share of pixels whose colour differs by more than a rounding step in some channel.
double differingPixelsPercent(const SDL_Surface& a, const SDL_Surface& b) {
    int differing = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
        const auto* rowB = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
        for (int x = 0; x < a.w; ++x) {
            for (int shift = 0; shift < 24; shift += 8) {
                const int channelA = static_cast<int>((rowA[x] >> shift) & 0xff);
                const int channelB = static_cast<int>((rowB[x] >> shift) & 0xff);
                if (std::abs(channelA - channelB) > 8) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return 100.0 * differing / (a.w * a.h);
}

void BM_DrawTankViewFrameBaseline(benchmark::State& state) {
    if (!assetsBuilt(state)) return;
    TankView view;
    swimmingTankView(view);
    FlatFrame frame(view.world().platform().assets(), view.world().stage());
    if (!frame.ready()) {
        state.SkipWithError("no software renderer");
        return;
    }
    frame.draw();
    // How far the baseline's picture is from the scene renderer's, so the two stay comparable.
    sdl::OffscreenRenderer renderer(view.world().platform().assets());
    renderer.render(view.world().stage());
    state.counters["differing_pixels_pct"] = differingPixelsPercent(*frame.picture(), *renderer.picture());
    for (auto _ : state) {
        frame.draw();
        benchmark::DoNotOptimize(frame.picture()->pixels);
    }
}
BENCHMARK(BM_DrawTankViewFrameBaseline)->Unit(benchmark::kMillisecond);

// The tank saves as they happen in play. A second has passed since the last save, so the 30 rot
// times and "EXIT_TIME" change (31 rows reach the file); the coins, the kinds in the slots and
// the cleared kind keys hold what the file has and are skipped. With the weights changed as well
// (a bait applied, an item placed) the 61 weights go too: 92 rows.
enum class SaveShape { AsInPlay, ChangedWeights };

sqlite::SqliteStore& sqliteStore(TankView& view) {
    return dynamic_cast<sqlite::SqliteStore&>(view.world().store());
}

// Gives every weight a new value, as a change of bait or item does.
void changeWeights(int round) {
    for (std::int32_t& weight : WF_Manager::wfProbability) weight = 100 + round % 2;
}

void tankSave(benchmark::State& state, SaveShape shape) {
    if (!assetsBuilt(state)) return;
    TankView view;
    GameScene& game = view.start();
    game.enterToBackGround();
    sqlite::SqliteStore& store = sqliteStore(view);
    const std::uint64_t rowsBefore = store.rowsWritten();
    int saves = 0;
    // Moving the clock and the weights costs next to nothing beside a save, and pausing the
    // timer would cost more than that, so both stay inside the timed loop.
    for (auto _ : state) {
        view.world().clock().advance(1);
        if (shape == SaveShape::ChangedWeights) changeWeights(saves);
        if (++saves % 1000 == 0) view.world().clearLog();
        game.enterToBackGround();
    }
    state.counters["rows"] = static_cast<double>(store.rowsWritten() - rowsBefore) / static_cast<double>(saves);
}

void BM_TankSave(benchmark::State& state) { tankSave(state, SaveShape::AsInPlay); }
BENCHMARK(BM_TankSave)->Unit(benchmark::kMicrosecond);

void BM_SaveTankAndWeights(benchmark::State& state) { tankSave(state, SaveShape::ChangedWeights); }
BENCHMARK(BM_SaveTankAndWeights)->Unit(benchmark::kMicrosecond);

// The floor under the saves above: the same rows written straight through SQLite into the same
// file, with its journal mode and synchronous setting, the store's table and statement, in one
// transaction. The keys are made before the clock starts.
class RawSqliteSave {
public:
    explicit RawSqliteSave(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) return;
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, sqlite::SqliteStore::kCreateTable, nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)", -1,
                           &upsert_, nullptr);
    }
    ~RawSqliteSave() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    RawSqliteSave(const RawSqliteSave&) = delete;
    RawSqliteSave& operator=(const RawSqliteSave&) = delete;

    bool ready() const { return upsert_ != nullptr; }

    struct Row {
        std::string key;
        const char* type;
    };

    // One transaction writing every row with the given value; answers the rows written.
    int write(const std::vector<Row>& rows, std::int64_t value) {
        int written = 0;
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        for (const Row& row : rows) {
            sqlite3_bind_text(upsert_, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
            sqlite3_bind_text(upsert_, 2, row.type, -1, SQLITE_STATIC);
            sqlite3_bind_int64(upsert_, 3, value);
            if (sqlite3_step(upsert_) == SQLITE_DONE) ++written;
            sqlite3_reset(upsert_);
            sqlite3_clear_bindings(upsert_);
        }
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        return written;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

void rawSqliteSave(benchmark::State& state, SaveShape shape) {
    if (!assetsBuilt(state)) return;
    TankView view;
    GameScene& game = view.start();
    game.enterToBackGround();
    std::vector<RawSqliteSave::Row> rows;
    for (int slot = 0; slot < SaveData::kSlotCount; ++slot) rows.push_back({SaveData::getRotKey(slot), "int64"});
    if (shape == SaveShape::ChangedWeights) {
        for (int kind = 0; kind < SaveData::kKindCount; ++kind) rows.push_back({SaveData::getProbabilityKey(kind), "int"});
    }
    rows.push_back({SaveKey::kExitTime, "int64"});
    RawSqliteSave raw(sqliteStore(view).filePath());
    if (!raw.ready()) {
        state.SkipWithError("the store file cannot be opened");
        return;
    }
    std::int64_t value = view.world().clock().now();
    std::int64_t written = 0;
    for (auto _ : state) written += raw.write(rows, ++value);
    state.counters["rows"] = static_cast<double>(written) / static_cast<double>(state.iterations());
}

void BM_RawSqliteTankSave(benchmark::State& state) { rawSqliteSave(state, SaveShape::AsInPlay); }
BENCHMARK(BM_RawSqliteTankSave)->Unit(benchmark::kMicrosecond);

void BM_RawSqliteSaveTankAndWeights(benchmark::State& state) { rawSqliteSave(state, SaveShape::ChangedWeights); }
BENCHMARK(BM_RawSqliteSaveTankAndWeights)->Unit(benchmark::kMicrosecond);

}  // namespace
