#pragma once

namespace engine {

// Bullet's own blocks (bodies, shapes, the broadphase's proxies and tree nodes, its arrays)
// come from the slabs (SlabAllocator.h), like the objects they serve: a large world holds
// thousands of standing colliders of half a dozen small blocks each, and freed to the heap
// when the world goes they cost the heap's merging of every one of them with its neighbours,
// out of the cache. Set up as the program starts, before anything makes a Bullet object; a
// block made before that still goes back where it came from. Main thread only, as Bullet is
// used here. Whether it is set up: the physics world asks, so that the linker keeps it.
bool BulletUsesSlabs();

}  // namespace engine
