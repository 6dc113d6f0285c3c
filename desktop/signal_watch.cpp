/*
 * Records a stop signal in a flag that the main loop polls, as little else is allowed inside a
 * handler.
 */
#include "desktop/signal_watch.h"

#include <csignal>

namespace desktop {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void noteStopSignal(int) {
    stopRequested = 1;
}

}  // namespace

void watchStopSignals() {
    std::signal(SIGINT, noteStopSignal);
    std::signal(SIGTERM, noteStopSignal);
}

bool stopSignalReceived() {
    return stopRequested != 0;
}

}  // namespace desktop
