#include "engine/engine.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
// One engine per thread: the balance simulator plays several tanks side by side, each on its own
// thread with its own engine; the game itself has one thread and one engine.
thread_local Engine* currentEngine = nullptr;
}

Engine::Engine(EngineServices services)
    : services_(std::move(services)), stage_(std::make_unique<Stage>()) {
    currentEngine = this;
}

Engine::~Engine() {
    stage_.reset();
    if (currentEngine == this) currentEngine = nullptr;
}

Engine& Engine::get() {
    if (currentEngine == nullptr) {
        std::fputs("the engine is used before it was started\n", stderr);
        std::abort();
    }
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

}  // namespace engine
