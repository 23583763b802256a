#pragma once
#include <cstddef>

namespace engine {

// Memory for scene objects and components, by size class, carved from large chunks in the
// order of allocation. Objects made one after another (a generated world's thousands of
// plants) then lie next to each other, so walks over them stream through memory instead of
// missing the cache once per entity. Main thread only, like everything it serves. Freed
// blocks are reused first; a chunk whose blocks are all free is kept for reuse up to a limit
// and goes back to the system beyond it, so that unloading a large scene (or ending a host)
// does not keep all of its memory resident for the rest of the process. Sanitizer builds use the ordinary heap so that
// use-after-free stays visible.
void* SlabAllocate(std::size_t size);
void SlabFree(void* block, std::size_t size) noexcept;

// Told as each frame begins. A frame that maps more than one region of new chunks (2 MB each)
// is making objects in bulk, a world generated or loaded, and only such a frame's regions are
// offered to the kernel as huge pages: there they halve the cost of making the world and of
// every later walk over it, but the fault that brings one in may compact memory on the spot,
// milliseconds when memory is fragmented, and a frame of play that needs one region more (a
// growth wave's new models) would pay that as a hitch. Without frames (tools, tests) every
// region after the first is offered.
void SlabFrameBegins() noexcept;
// Regions mapped since the frame began: more than one marks a frame that made objects in bulk.
std::size_t SlabRegionsThisFrame() noexcept;

// While one is open (they nest), chunks that empty beyond the spare limit wait, and go back to
// the system together when the outermost closes, each run of neighbouring chunks in one call:
// unloading a large scene empties hundreds of chunks, and giving each back alone cuts its
// region's mapping (and the huge page under it) apart once per chunk. Main thread only.
class SlabReleaseBatch {
public:
    SlabReleaseBatch() noexcept;
    ~SlabReleaseBatch();
    SlabReleaseBatch(const SlabReleaseBatch&) = delete;
    SlabReleaseBatch& operator=(const SlabReleaseBatch&) = delete;
};

// At most this much of empty chunks is kept for reuse, the objects of a large world (a
// generated 1024 x 1024 world's are 76 MB) with room for what it grows: a scene loaded again
// (the world after the house, or an object made and destroyed over and over) then reuses
// memory already mapped instead of mapping, faulting in and zeroing it again (about 7 % of
// making that world again, side by side). It stays within the peak the world itself needed.
constexpr std::size_t kSlabSpareBytes = 128 * 1024 * 1024;

// Bytes of chunks the allocator holds from the system right now, empty ones kept for reuse
// included (0 in sanitizer builds).
std::size_t SlabBytesHeld();
// Of those, the bytes of chunks with at least one block in use.
std::size_t SlabBytesInUse();

// For the small lists every object of a world owns (its children, its further components):
// from the ordinary heap, the hundreds of thousands of blocks a world's unloading frees each
// wait in the heap's small-block lists until the next large free, which walks all of them
// again, out of the cache, to merge them; slab blocks go back to their chunk at once.
template <class T>
struct SlabAllocator {
    using value_type = T;
    SlabAllocator() = default;
    template <class U>
    SlabAllocator(const SlabAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(SlabAllocate(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { SlabFree(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const SlabAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
