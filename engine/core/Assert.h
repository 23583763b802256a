#pragma once

// HOMESTEAD_ASSERT(condition, "premise"): states a premise the code relies on without
// checking it on every call (a slot's type, a list's order, a handle's generation). Debug and
// sanitizer builds test it and stop the program at the first broken one, naming file, line
// and premise; release builds compile the condition away unevaluated, so it may cost what it
// likes. Bad input is never asserted: it is reported and the game goes on.
#if !defined(NDEBUG) || defined(HOMESTEAD_ASSERTS)
#define HOMESTEAD_ASSERTS_ON 1
#define HOMESTEAD_ASSERT(condition, premise) \
    ((condition) ? void(0) : ::engine::AssertFailed(#condition, premise, __FILE__, __LINE__))
#else
#define HOMESTEAD_ASSERTS_ON 0
#define HOMESTEAD_ASSERT(condition, premise) void(sizeof(!(condition)))
#endif

namespace engine {

[[noreturn]] void AssertFailed(const char* condition, const char* premise, const char* file, int line);

}  // namespace engine
