#include "engine/core/ReservedArray.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <utility>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#define HOMESTEAD_RESERVE_MMAP 1
#endif

// The leak checker does not look inside mapped memory: the pointers kept there are shown to
// it, or every object they own would count as lost.
#if defined(__SANITIZE_ADDRESS__)
#define HOMESTEAD_RESERVE_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOMESTEAD_RESERVE_LSAN 1
#endif
#endif
#if defined(HOMESTEAD_RESERVE_LSAN)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

#if HOMESTEAD_RESERVE_MMAP
namespace {
// A few regions given back are kept for the next reservation of the same size: a host made
// after another (a tool's or a benchmark's next round, the next test) then finds the pages its
// lists touched still there, as one host that lives on finds its own, instead of faulting in
// and zeroing them again. Nothing ties a list's owner to one thread, so the list is locked.
struct Kept {
    void* base = nullptr;
    std::size_t bytes = 0;
};
constexpr std::size_t kKeptRegions = 4;
std::mutex keptLock;
std::array<Kept, kKeptRegions> kept;

void* TakeKept(std::size_t bytes) noexcept {
    const std::lock_guard<std::mutex> hold(keptLock);
    for (Kept& k : kept)
        if (k.base && k.bytes == bytes) return std::exchange(k.base, nullptr);
    return nullptr;
}

bool Keep(void* base, std::size_t bytes) noexcept {
    const std::lock_guard<std::mutex> hold(keptLock);
    for (Kept& k : kept)
        if (!k.base) {
            k = {base, bytes};
            return true;
        }
    return false;
}
}  // namespace

void* ReserveAddressSpace(std::size_t bytes) noexcept {
    if (bytes == 0) bytes = 1;
    void* base = TakeKept(bytes);
    if (!base) {
        // No swap is set aside for it: only the pages touched are memory.
        base = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (base == MAP_FAILED) return nullptr;
    }
#if defined(HOMESTEAD_RESERVE_LSAN)
    __lsan_register_root_region(base, bytes);
#endif
    return base;
}

void ReleaseAddressSpace(void* base, std::size_t bytes) noexcept {
    if (!base) return;
    if (bytes == 0) bytes = 1;
#if defined(HOMESTEAD_RESERVE_LSAN)
    __lsan_unregister_root_region(base, bytes);
#endif
    if (!Keep(base, bytes)) ::munmap(base, bytes);
}
#else
// Without mappings the whole room is memory at once.
void* ReserveAddressSpace(std::size_t bytes) noexcept { return std::calloc(bytes ? bytes : 1, 1); }
void ReleaseAddressSpace(void* base, std::size_t) noexcept { std::free(base); }
#endif

}  // namespace engine
