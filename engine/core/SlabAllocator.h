#pragma once
#include <cstddef>

namespace engine {

// Memory for scene objects and components, by size class, carved from large chunks in the
// order of allocation. Objects made one after another (a generated world's thousands of
// plants) then lie next to each other, so walks over them stream through memory instead of
// missing the cache once per entity. Main thread only, like everything it serves. Freed
// blocks are reused first; a chunk whose blocks are all free goes back to the system, so
// that unloading a large scene (or ending a host) gives its memory back instead of keeping
// it resident for the rest of the process. Sanitizer builds use the ordinary heap so that
// use-after-free stays visible.
void* SlabAllocate(std::size_t size);
void SlabFree(void* block, std::size_t size) noexcept;

// Bytes of chunks the allocator holds from the system right now (0 in sanitizer builds).
std::size_t SlabBytesHeld();

}  // namespace engine
