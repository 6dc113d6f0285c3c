/*
 * Prints the broken property to stderr and aborts the process.
 */
#include "fuzz_check.h"

#include <cstdio>
#include <cstdlib>

void fuzzCheck(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", property);
    std::abort();
}
