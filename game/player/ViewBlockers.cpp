/*
 * Finds what hides a point from an eye. Between runs two searches into one list: physics casts
 * that go on from hit to hit, then a walk over the map's cells near the line, testing the drawn
 * boxes of the objects there. AddOnce keeps an object found by both from appearing twice.
 */
#include "game/player/ViewBlockers.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Host.h"
#include "game/simulation/TreeGrowth.h"
#include "game/world/MapController.h"

namespace Sim {

namespace {
constexpr int kMostHits = 4;
// How far to each side of the line the map is searched: a crown reaches over its neighbours.
constexpr int kCellsAside = 2;

void AddOnce(std::vector<engine::ObjectRef>& out, const engine::ObjectRef& ref) {
    if (std::find(out.begin(), out.end(), ref) == out.end()) out.push_back(ref);
}
}  // namespace

std::vector<engine::ObjectRef> ViewBlockers::Between(engine::Host& host, const glm::vec3& eye, const glm::vec3& point,
                                                     const engine::GameObject* ignore) {
    std::vector<engine::ObjectRef> out;
    AlongRay(host, eye, point, ignore, out);
    OnMap(host, eye, point, ignore, out);
    return out;
}

void ViewBlockers::AlongRay(engine::Host& host, const glm::vec3& eye, const glm::vec3& point,
                            const engine::GameObject* ignore, std::vector<engine::ObjectRef>& out) {
    auto* physics = host.FindSystem<engine::PhysicsWorld>();
    if (!physics) return;
    glm::vec3 from = eye;
    for (int i = 0; i < kMostHits; ++i) {
        const glm::vec3 gap = point - from;
        const float length = glm::length(gap);
        engine::RaycastHit hit;
        // The length test comes first because it guards the division: at the point itself the
        // length is 0.
        if (length < 0.05f || !physics->Raycast(from, gap / length, length, engine::PhysicsWorld::kAllLayers, &hit)) return;
        const engine::GameObject* o = hit.object.Get();
        // Meeting the ignored object ends the casts instead of being skipped, so nothing behind it
        // is added here.
        if (!o || o == ignore) return;
        AddOnce(out, hit.object);
        // Starts 0.05 past the hit, so the next cast does not meet the same surface again.
        from = hit.point + gap / length * 0.05f;
    }
}

void ViewBlockers::OnMap(engine::Host& host, const glm::vec3& eye, const glm::vec3& point, const engine::GameObject* ignore,
                         std::vector<engine::ObjectRef>& out) {
    const MapController* map = host.FindComponent<MapController>();
    if (!map) return;
    const glm::vec2 a(eye.x, eye.z), b(point.x, point.z);
    // A flat length of 4.3 gives 9 steps. With the eye straight above the point it is 0, and the
    // minimum of 1 keeps the division below valid.
    const int steps = std::max(1, int(std::ceil(glm::length(b - a) * 2)));  // half a cell a step
    std::vector<const engine::GameObject*> seen;
    for (int i = 0; i <= steps; ++i) {
        const glm::vec2 at = a + (b - a) * (float(i) / float(steps));
        for (int dz = -kCellsAside; dz <= kCellsAside; ++dz)
            for (int dx = -kCellsAside; dx <= kCellsAside; ++dx) {
                engine::GameObject* o = map->ObjectAt({at.x + float(dx), 0, at.y + float(dz)});
                if (!o || o == ignore || std::find(seen.begin(), seen.end(), o) != seen.end()) continue;
                seen.push_back(o);
                if (SegmentMeetsDrawn(*o, eye, point)) AddOnce(out, o->Ref());
                if (const auto* tree = o->GetComponent<TreeGrowth>())
                    if (engine::GameObject* model = tree->StageModel(); model && SegmentMeetsDrawn(*model, eye, point))
                        AddOnce(out, model->Ref());
            }
    }
}

bool ViewBlockers::SegmentMeetsBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& lo, const glm::vec3& hi) {
    // The part of the segment inside the box on the axes checked so far, as fractions; starting at
    // 0 and 1 leaves out the line beyond its ends. From x 0 to 10 a box from 4 to 6 gives 0.4 to
    // 0.6; if y then gives 0.7 to 0.9, enter passes leave and the segment misses.
    float enter = 0, leave = 1;
    const glm::vec3 d = b - a;
    for (int k = 0; k < 3; ++k) {
        // Hardly any movement along this axis: instead of dividing by almost zero, the start alone
        // decides.
        if (std::abs(d[k]) < 1e-9f) {
            if (a[k] < lo[k] || a[k] > hi[k]) return false;
            continue;
        }
        float t0 = (lo[k] - a[k]) / d[k], t1 = (hi[k] - a[k]) / d[k];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool ViewBlockers::SegmentMeetsDrawn(const engine::GameObject& object, const glm::vec3& a, const glm::vec3& b) {
    std::vector<engine::MeshRenderer*> renderers;
    object.GetComponentsInChildren(renderers);
    for (const engine::MeshRenderer* r : renderers) {
        if (!r->enabled) continue;
        const engine::GameObject& part = r->Object();
        const glm::quat turn = part.Rotation();
        const glm::vec3 centre = part.Position(), half = part.LossyScale() * 0.5f;
        // Upright bounds around the turned box, so looser than the shape: a unit cube turned 45
        // degrees about y reaches 0.71 to each side instead of 0.5, and a near miss can count as a
        // hit.
        glm::vec3 lo(INFINITY), hi(-INFINITY);
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
            const glm::vec3 p = centre + turn * (sign * half);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        if (SegmentMeetsBox(a, b, lo, hi)) return true;
    }
    return false;
}

}  // namespace Sim
