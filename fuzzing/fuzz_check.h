#pragma once

// A property every input must keep. A broken one prints what broke and aborts, which libFuzzer
// reports as a crash and keeps the input of.
void fuzzCheck(bool holds, const char* property);
