#pragma once
#include <optional>
#include <string_view>

#include "app/render/MeshData.h"

namespace app {

enum class Primitive { Cube, Sphere, Cylinder, Capsule, Cone, Plane, Quad, Count };

std::optional<Primitive> PrimitiveFromName(std::string_view name);

// The built-in meshes, sized like the usual engine primitives: a unit cube, a sphere of
// diameter 1, a cylinder and a capsule of height 2 and radius 0.5, a cone of height 1 and
// base radius 0.5, all centred on the origin, a 10 x 10 plane at y = 0 facing up and a
// 1 x 1 quad in the x-y plane facing -z (towards a camera that looks along +z).
// Round primitives come in two levels of detail: full for what is near, coarse (a third of
// the segments) for what is far enough to be a few pixels across.
enum class Detail { Full, Coarse };
MeshData BuildPrimitive(Primitive primitive, Detail detail = Detail::Full);

}  // namespace app
