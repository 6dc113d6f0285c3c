/*
 * Makes the engine first, then launches the app on it.
 */
#include "app/started_game.h"

StartedGame::StartedGame(engine::EngineServices services)
    : engine_(std::make_unique<engine::Engine>(std::move(services))) {
    app_.launch();
}
