#include "engine/core/SlabAllocator.h"

#include <array>
#include <new>
#include <vector>

namespace engine {

#if defined(__SANITIZE_ADDRESS__)

void* SlabAllocate(std::size_t size) { return ::operator new(size); }
void SlabFree(void* block, std::size_t) noexcept { ::operator delete(block); }

#else

namespace {
constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;  // larger blocks come from the ordinary heap
constexpr std::size_t kChunk = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* bump = nullptr;
    char* end = nullptr;
};

struct Slabs {
    std::array<SizeClass, kLargest / kGranule> classes;
    std::vector<void*> chunks;
    ~Slabs() {
        for (void* c : chunks) ::operator delete(c);
    }
};

// The allocator's own state: it has to outlive every object it served, so it is one
// process-wide instance created on first use.
Slabs& State() {
    static Slabs* slabs = new Slabs;  // never destroyed: blocks may be freed during exit
    return *slabs;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
}  // namespace

void* SlabAllocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > kLargest) return ::operator new(size);
    Slabs& slabs = State();
    SizeClass& c = slabs.classes[ClassOf(size)];
    if (FreeBlock* block = c.free) {
        c.free = block->next;
        return block;
    }
    const std::size_t blockSize = (ClassOf(size) + 1) * kGranule;
    // Compared as a distance: before the first chunk both are null, and null plus an
    // offset is undefined.
    if (std::size_t(c.end - c.bump) < blockSize) {
        char* chunk = static_cast<char*>(::operator new(kChunk));
        slabs.chunks.push_back(chunk);
        c.bump = chunk;
        c.end = chunk + kChunk - kChunk % blockSize;
    }
    void* block = c.bump;
    c.bump += blockSize;
    return block;
}

void SlabFree(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0) size = 1;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    SizeClass& c = State().classes[ClassOf(size)];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = c.free;
    c.free = freed;
}

#endif

}  // namespace engine
