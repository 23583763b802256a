#include "app/render/SceneCollector.h"

#include <algorithm>
#include <array>
#include <chrono>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/Affine.h"
#include "engine/scene/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/MeshRenderer.h"
#include "platform/sky/SkyRenderer.h"

namespace app {

namespace {
glm::vec3 Rgb(const engine::Color& c) { return {c.r, c.g, c.b}; }
glm::vec4 Rgba(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

// A table rather than a switch: the kinds of mesh alternate from object to object, and the
// switch's indirect jump, guessed wrong for most of a large map's objects, cost more than
// the rest of the lookup.
std::optional<Primitive> SceneCollector::MeshOf(engine::PrimitiveMesh mesh) {
    using P = engine::PrimitiveMesh;
    static constexpr std::array<std::pair<P, Primitive>, 7> kPairs{{{P::Cube, Primitive::Cube},
                                                                      {P::Sphere, Primitive::Sphere},
                                                                      {P::Capsule, Primitive::Capsule},
                                                                      {P::Cylinder, Primitive::Cylinder},
                                                                      {P::Cone, Primitive::Cone},
                                                                      {P::Plane, Primitive::Plane},
                                                                      {P::Quad, Primitive::Quad}}};
    static constexpr auto kTable = [] {
        std::array<std::optional<Primitive>, 8> t{};
        for (const auto& [from, to] : kPairs) t[std::size_t(from)] = to;
        return t;
    }();
    const auto i = std::size_t(mesh);
    return i < kTable.size() ? kTable[i] : std::nullopt;
}

void SceneCollector::Collect(FrameScene& out, float aspect) {
    const auto start = std::chrono::steady_clock::now();
    out.Clear();
    if (const engine::Camera* camera = engine::Camera::Main(_host)) {
        out.camera.position = camera->Object().Position();
        out.camera.rotation = camera->Object().Rotation();
        out.camera.fieldOfView = camera->fieldOfView;
        out.camera.nearPlane = camera->nearClipPlane;
        out.camera.farPlane = camera->farClipPlane;
    }
    CollectSky(out.lighting);
    _cull.emplace(out.camera, aspect);
    _set.TakeChanges();
    _set.Near(*_cull, _near);
    // Whatever is kept away from the view counts as left out, as the camera cannot see it.
    std::size_t looked = 0;
    for (std::uint32_t id : _near) {
        const engine::MeshRenderer* r = _set.Renderer(id);
        if (!r) continue;
        looked += _set.At(id).parts;
        if (r->enabled && !r->materials.empty()) Gather(_set.At(id), *r, out);
    }
    out.culled += _set.Parts() - std::min(looked, _set.Parts());
    if (const engine::DebugLines* lines = engine::DebugLines::Of(_host))
        for (const auto& l : lines->Lines()) out.lines.push_back({l.start, l.end, Rgba(l.color)});
    _seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The sky's upper colour is the zenith, its middle colour the horizon; below the horizon
// the horizon colour darkens a little, as the ground's haze would.
void SceneCollector::CollectSky(Lighting& out) {
    out = Lighting{};
    const platform::SkyRenderer* sky = platform::SkyRenderer::Current(_host);
    if (!sky) return;
    const platform::SkyLighting& l = sky->Lighting();
    for (const auto& [group, color] : l.colors) {
        if (group == "SkyUpperColorKey") out.skyTop = Rgb(color);
        if (group == "SkyMiddleColorKey") out.skyHorizon = Rgb(color);
    }
    out.skyBottom = out.skyHorizon * 0.8f;
    out.sunDirection = l.sunDirection;
    out.sunColor = Rgb(l.sunColor) * l.sunIntensity;
    out.ambientColor = Rgb(l.ambientColor);
}

bool SceneCollector::Shows(Primitive mesh, const glm::mat4& model, FrameScene& out) const {
    if (_cull->Test(mesh, model)) return true;
    ++out.culled;
    return false;
}

// An item with the renderer's first material; its mesh and placement are the caller's.
DrawItem SceneCollector::ItemOf(const engine::MeshRenderer& r) {
    const engine::Material& m = r.materials.front();
    DrawItem item;
    item.color = Rgba(r.color) * Rgba(m.color);
    item.texture = _textures.Find(m.mainTexture);
    item.textureOffset = m.mainTextureOffset;
    item.textureScale = m.mainTextureScale;
    return item;
}

// What the camera cannot see is left out before its material is read: on a large map
// that is nearly every object near the view, and the material is one more place in memory for each.
void SceneCollector::Gather(const DrawableSet::Drawable& d, const engine::MeshRenderer& r, FrameScene& out) {
    if (!r.model.empty()) {
        for (const ModelPart& part : _models.Find(r.model)) {
            const glm::mat4 model = AffineProduct(d.world, part.local);
            if (!Shows(part.mesh, model, out)) continue;
            DrawItem p = ItemOf(r);
            p.mesh = part.mesh;
            p.model = model;
            p.color *= part.color;
            out.items.push_back(p);
        }
    } else if (const auto mesh = MeshOf(r.mesh)) {
        if (!Shows(*mesh, d.world, out)) return;
        DrawItem item = ItemOf(r);
        item.mesh = *mesh;
        item.model = d.world;
        out.items.push_back(item);
    }
}

}  // namespace app
