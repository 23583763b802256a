#include "engine/core/Prefault.h"

#include <cstdint>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace engine {

void PrefaultForWrite(const void* data, std::size_t bytes) noexcept {
#if defined(MADV_POPULATE_WRITE)
    // Below this the call costs about what the faults it saves would.
    constexpr std::size_t kWorthIt = 256 * 1024;
    if (!data || bytes < kWorthIt) return;
    static const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    // Every page holding a byte of the buffer is mapped, so the range may round outwards.
    const std::uintptr_t from = std::uintptr_t(data) & ~(page - 1);
    const std::uintptr_t to = (std::uintptr_t(data) + bytes + page - 1) & ~(page - 1);
    ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);  // a refusal changes nothing
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace engine
