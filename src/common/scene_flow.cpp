/*
 * Keeps one table of builder functions, indexed by Screen, and turns a screen's name into a new
 * scene to fade to. A builder must be set before the first fade to its screen.
 */
#include "common/scene_flow.h"

#include <array>
#include <cstddef>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

// The table is made on first use, so setBuilder() works even during static initialisation; unset
// entries are null.
std::array<SceneFlow::ScreenBuilder, 3>& builders() {
    static std::array<SceneFlow::ScreenBuilder, 3> table{};
    return table;
}

// The enumerators count from 0, so a fourth screen needs a larger table.
std::size_t indexOf(Screen screen) { return static_cast<std::size_t>(screen); }

}  // namespace

void SceneFlow::fadeTo(std::unique_ptr<engine::Scene> scene) {
    if (!scene) return;
    engine::Engine::get().stage().replaceScene(std::move(scene), kFadeSeconds);
}

void SceneFlow::fadeTo(Screen screen) { fadeTo(createScreen(screen)); }

std::unique_ptr<engine::Scene> SceneFlow::createScreen(Screen screen) {
    const ScreenBuilder builder = builders()[indexOf(screen)];
    if (builder == nullptr) {
        engine::Log::writef("no screen is registered for %d", static_cast<int>(screen));
        return nullptr;
    }
    return builder();
}

void SceneFlow::setBuilder(Screen screen, ScreenBuilder builder) { builders()[indexOf(screen)] = builder; }
