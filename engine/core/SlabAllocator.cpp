#include "engine/core/SlabAllocator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <vector>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#define HOMESTEAD_SLAB_MMAP 1
#endif

// Under AddressSanitizer blocks come from the ordinary heap, so a use after free stays visible
// and the leak checker, which does not look inside mapped chunks, sees what objects own. GCC
// says so with __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define HOMESTEAD_SLAB_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOMESTEAD_SLAB_HEAP 1
#endif
#endif

namespace engine {

#if defined(HOMESTEAD_SLAB_HEAP)

void* SlabAllocate(std::size_t size) { return ::operator new(size); }
void SlabFree(void* block, std::size_t) noexcept { ::operator delete(block); }
std::size_t SlabBytesHeld() { return 0; }
std::size_t SlabBytesInUse() { return 0; }
void SlabFrameBegins() noexcept {}
std::size_t SlabRegionsThisFrame() noexcept { return 0; }
SlabReleaseBatch::SlabReleaseBatch() noexcept = default;
SlabReleaseBatch::~SlabReleaseBatch() = default;

#else

namespace {
constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;  // larger blocks come from the ordinary heap
// Chunks are aligned to their size, so a block finds its chunk's header by masking.
constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kHeader = 64;
// Chunks are mapped this many at a time; untouched ones cost address space, not memory.
constexpr std::size_t kChunksPerRegion = 32;
constexpr std::size_t kSpareChunks = kSlabSpareBytes / kChunk;

struct FreeBlock {
    FreeBlock* next;
};

struct Chunk {
    FreeBlock* free;
    char* bump;
    char* end;
    Chunk* prev;  // in its size class's list of chunks with free blocks
    Chunk* next;
    std::uint32_t live;
    std::uint32_t sizeClass;
    bool listed;
};
static_assert(sizeof(Chunk) <= kHeader && kHeader % kGranule == 0);

struct SizeClass {
    Chunk* current = nullptr;  // the chunk new blocks are carved from
    Chunk* partial = nullptr;  // other chunks with free blocks, reused first
};

struct Slabs {
    std::array<SizeClass, kLargest / kGranule> classes;
    Chunk* spare = nullptr;  // linked through next
    std::size_t spareCount = 0;
    char* regionNext = nullptr;
    char* regionEnd = nullptr;
    std::size_t held = 0;
    std::size_t regionsThisFrame = 0;
    int batches = 0;           // open SlabReleaseBatch scopes
    Chunk* pending = nullptr;  // chunks to give back when the last closes, linked through next
    std::size_t pendingCount = 0;
};

// The allocator's own state: it has to outlive every object it served, so it is one
// process-wide instance created on first use and never destroyed (blocks may be freed
// during exit).
Slabs& State() {
    static Slabs* slabs = new Slabs;
    return *slabs;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
std::size_t BlockSize(std::size_t sizeClass) { return (sizeClass + 1) * kGranule; }
Chunk* ChunkOf(void* block) { return reinterpret_cast<Chunk*>(std::uintptr_t(block) & ~std::uintptr_t(kChunk - 1)); }

#if HOMESTEAD_SLAB_MMAP
// Straight from the system, not the heap: a chunk given back leaves the resident set at
// once instead of staying behind as free space inside the heap.
//
// A region is one 2 MB page's worth, aligned to it and, in a frame that makes objects in
// bulk (see SlabFrameBegins), offered to the kernel as a huge page where it backs them: a
// generated world touches hundreds of megabytes of new blocks, and faulting them in 4 KB at
// a time, then walking them through that many TLB entries, cost much of making it and of
// every later walk over its objects.
char* MapChunk(Slabs& slabs) {
    if (slabs.regionNext == slabs.regionEnd) {
        constexpr std::size_t kRegion = kChunksPerRegion * kChunk;
        const std::size_t length = 2 * kRegion;
        void* mapped = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        char* base = static_cast<char*>(mapped);
        char* aligned = reinterpret_cast<char*>((std::uintptr_t(base) + kRegion - 1) & ~std::uintptr_t(kRegion - 1));
        char* end = aligned + kRegion;
        if (aligned != base) ::munmap(base, std::size_t(aligned - base));
        if (end != base + length) ::munmap(end, std::size_t(base + length - end));
#ifdef MADV_HUGEPAGE
        // Advice only: without huge pages nothing changes.
        if (++slabs.regionsThisFrame > 1) ::madvise(aligned, kRegion, MADV_HUGEPAGE);
#endif
        slabs.regionNext = aligned;
        slabs.regionEnd = end;
    }
    char* chunk = slabs.regionNext;
    slabs.regionNext += kChunk;
    return chunk;
}
void UnmapChunks(char* first, std::size_t count) { ::munmap(first, count * kChunk); }
#else
char* MapChunk(Slabs&) { return static_cast<char*>(::operator new(kChunk, std::align_val_t(kChunk))); }
void UnmapChunks(char* first, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) ::operator delete(first + i * kChunk, std::align_val_t(kChunk));
}
#endif

Chunk* NewChunk(Slabs& slabs, std::size_t sizeClass) {
    char* memory;
    if (Chunk* spare = slabs.spare) {
        slabs.spare = spare->next;
        --slabs.spareCount;
        memory = reinterpret_cast<char*>(spare);
    } else if (Chunk* waiting = slabs.pending) {  // still mapped: no need to map another
        slabs.pending = waiting->next;
        --slabs.pendingCount;
        memory = reinterpret_cast<char*>(waiting);
    } else {
        memory = MapChunk(slabs);
        slabs.held += kChunk;
    }
    auto* chunk = reinterpret_cast<Chunk*>(memory);
    const std::size_t blockSize = BlockSize(sizeClass);
    chunk->free = nullptr;
    chunk->bump = memory + kHeader;
    chunk->end = chunk->bump + (kChunk - kHeader) / blockSize * blockSize;
    chunk->prev = chunk->next = nullptr;
    chunk->live = 0;
    chunk->sizeClass = std::uint32_t(sizeClass);
    chunk->listed = false;
    return chunk;
}

void ReleaseChunk(Slabs& slabs, Chunk* chunk) {
    if (slabs.spareCount < kSpareChunks) {
        chunk->next = slabs.spare;
        slabs.spare = chunk;
        ++slabs.spareCount;
        return;
    }
    if (slabs.batches > 0) {
        chunk->next = slabs.pending;
        slabs.pending = chunk;
        ++slabs.pendingCount;
        return;
    }
    slabs.held -= kChunk;
    UnmapChunks(reinterpret_cast<char*>(chunk), 1);
}

// In address order, so that neighbours go in one call.
void ReleasePending(Slabs& slabs) noexcept {
    std::vector<char*> chunks;
    try {
        chunks.reserve(slabs.pendingCount);
    } catch (const std::bad_alloc&) {  // then one by one, in no order
    }
    for (Chunk* c = slabs.pending; c;) {
        Chunk* next = c->next;
        if (chunks.capacity() > chunks.size()) chunks.push_back(reinterpret_cast<char*>(c));
        else {
            slabs.held -= kChunk;
            UnmapChunks(reinterpret_cast<char*>(c), 1);
        }
        c = next;
    }
    slabs.pending = nullptr;
    slabs.pendingCount = 0;
    std::sort(chunks.begin(), chunks.end());
    for (std::size_t i = 0; i < chunks.size();) {
        std::size_t run = 1;
        while (i + run < chunks.size() && chunks[i + run] == chunks[i] + run * kChunk) ++run;
        UnmapChunks(chunks[i], run);
        slabs.held -= run * kChunk;
        i += run;
    }
}

void List(SizeClass& c, Chunk& chunk) {
    chunk.prev = nullptr;
    chunk.next = c.partial;
    if (c.partial) c.partial->prev = &chunk;
    c.partial = &chunk;
    chunk.listed = true;
}

void Unlist(SizeClass& c, Chunk& chunk) {
    if (chunk.prev) chunk.prev->next = chunk.next;
    else c.partial = chunk.next;
    if (chunk.next) chunk.next->prev = chunk.prev;
    chunk.prev = chunk.next = nullptr;
    chunk.listed = false;
}

void* PopFree(Chunk& chunk) {
    FreeBlock* block = chunk.free;
    chunk.free = block->next;
    ++chunk.live;
    return block;
}
}  // namespace

void* SlabAllocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > kLargest) return ::operator new(size);
    Slabs& slabs = State();
    const std::size_t sizeClass = ClassOf(size);
    SizeClass& c = slabs.classes[sizeClass];
    if (Chunk* chunk = c.partial) {
        void* block = PopFree(*chunk);
        if (!chunk->free) Unlist(c, *chunk);
        return block;
    }
    Chunk* chunk = c.current;
    if (chunk && chunk->free) return PopFree(*chunk);
    const std::size_t blockSize = BlockSize(sizeClass);
    // A current chunk with no free block and no room left is full: it needs no list until
    // one of its blocks is freed.
    if (!chunk || std::size_t(chunk->end - chunk->bump) < blockSize) c.current = chunk = NewChunk(slabs, sizeClass);
    void* block = chunk->bump;
    chunk->bump += blockSize;
    ++chunk->live;
    return block;
}

void SlabFree(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0) size = 1;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    Slabs& slabs = State();
    Chunk* chunk = ChunkOf(block);
    SizeClass& c = slabs.classes[chunk->sizeClass];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = chunk->free;
    chunk->free = freed;
    if (--chunk->live == 0) {
        if (chunk->listed) Unlist(c, *chunk);
        if (c.current == chunk) c.current = nullptr;
        ReleaseChunk(slabs, chunk);
        return;
    }
    if (chunk != c.current && !chunk->listed) List(c, *chunk);
}

SlabReleaseBatch::SlabReleaseBatch() noexcept { ++State().batches; }

SlabReleaseBatch::~SlabReleaseBatch() {
    Slabs& slabs = State();
    if (--slabs.batches == 0 && slabs.pending) ReleasePending(slabs);
}

std::size_t SlabBytesHeld() { return State().held; }
std::size_t SlabBytesInUse() { return State().held - (State().spareCount + State().pendingCount) * kChunk; }
void SlabFrameBegins() noexcept { State().regionsThisFrame = 0; }
std::size_t SlabRegionsThisFrame() noexcept { return State().regionsThisFrame; }

#endif

}  // namespace engine
