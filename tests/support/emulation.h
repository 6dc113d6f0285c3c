#pragma once

namespace testing_support {

// A cross build's tests run under qemu's user-mode emulator, which hangs in two places our tests
// reach: a forked child that runs on without starting a new program, and SDL's own threads (the
// audio thread at once, a window's at exit).
// Those tests are skipped there, each saying why; everything else runs as on the machine itself.
inline constexpr bool kUnderEmulator = DAPHNIA_UNDER_EMULATOR != 0;
inline constexpr const char* kForkedChildHangs =
    "skipped under qemu's user-mode emulator: a forked child that does not exec hangs there";
inline constexpr const char* kSdlThreadsHang =
    "skipped under qemu's user-mode emulator: SDL's audio and window threads hang there";

}  // namespace testing_support
