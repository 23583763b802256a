#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void AssertFailed(const char* condition, const char* premise, const char* file, int line) {
    // Straight to stderr and unbuffered: the state that broke the premise may be what the log
    // itself stands on.
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, premise, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
