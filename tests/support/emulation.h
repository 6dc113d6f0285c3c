#pragma once

namespace testing_support {

// A cross build's tests run under qemu's user-mode emulator, which hangs in two places our tests
// reach: a forked child that runs on without starting a new program, and a second thread (qemu
// 7.2 on our machines never runs it: SDL's audio thread, a window's threads at exit, a test's
// own std::thread).
// Those tests are skipped there, each saying why; everything else runs as on the machine itself.
inline constexpr bool kUnderEmulator = DAPHNIA_UNDER_EMULATOR != 0;
inline constexpr const char* kForkedChildHangs =
    "skipped under qemu's user-mode emulator: a forked child that does not exec hangs there";
inline constexpr const char* kThreadsHang =
    "skipped under qemu's user-mode emulator: a second thread hangs there";

}  // namespace testing_support
