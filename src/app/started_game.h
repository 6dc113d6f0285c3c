#pragma once

#include <memory>

#include "app/app_delegate.h"
#include "engine/engine.h"

// The game started on a backend's services: the one engine made from them, and the app launched
// on it. Every backend starts the game this way, so a new one provides only its services.
class StartedGame {
public:
    explicit StartedGame(engine::EngineServices services);
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    engine::Engine& engine() { return *engine_; }
    AppDelegate& app() { return app_; }

private:
    std::unique_ptr<engine::Engine> engine_;
    AppDelegate app_;
};
