#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/core/SlabAllocator.h"

namespace engine {

namespace {

// The word before each block says where it came from, where Bullet's own allocator keeps the
// address its block was cut from: an odd word is a slab block's size (the block starting a
// header before), an even one the address of a heap block, as Bullet's own are. So a block
// Bullet made before this was set up is freed as Bullet would have freed it.
constexpr std::size_t kHeader = 16;  // keeps the slabs' 16-byte alignment

std::uintptr_t& OriginOf(void* block) { return static_cast<std::uintptr_t*>(block)[-1]; }

void* Allocate(std::size_t size, int alignment) {
    char* block;
    if (alignment <= int(kHeader)) {
        char* raw = static_cast<char*>(SlabAllocate(size + kHeader));
        block = raw + kHeader;
        OriginOf(block) = (std::uintptr_t(size + kHeader) << 1) | 1;
    } else {
        char* raw = static_cast<char*>(std::malloc(size + sizeof(void*) + std::size_t(alignment) - 1));
        if (!raw) throw std::bad_alloc();
        const std::uintptr_t first = std::uintptr_t(raw) + sizeof(void*);
        block = raw + (((first + std::uintptr_t(alignment) - 1) & ~std::uintptr_t(alignment - 1)) - std::uintptr_t(raw));
        OriginOf(block) = std::uintptr_t(raw);
    }
    // Bullet's own allocator hands out zeroed memory; its code finds the same here.
    std::memset(block, 0, size);
    return block;
}

void Free(void* block) {
    if (!block) return;
    const std::uintptr_t origin = OriginOf(block);
    if (origin & 1) SlabFree(static_cast<char*>(block) - kHeader, std::size_t(origin >> 1));
    else std::free(reinterpret_cast<void*>(origin));
}

const bool kSetUp = [] {
    btAlignedAllocSetCustomAligned(&Allocate, &Free);
    return true;
}();

}  // namespace

bool BulletUsesSlabs() { return kSetUp; }

}  // namespace engine
