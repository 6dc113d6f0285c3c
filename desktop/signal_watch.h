#pragma once

namespace desktop {

// SIGINT and SIGTERM only set a flag, so the player can send the game to the background (it
// saves) and quit at the next frame.
void watchStopSignals();
bool stopSignalReceived();

}  // namespace desktop
