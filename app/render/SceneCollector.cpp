#include "app/render/SceneCollector.h"

#include <array>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/MeshRenderer.h"
#include "platform/sky/SkyRenderer.h"

namespace app {

namespace {
// Translation times rotation times scale, written out: the same numbers as the three
// products, without the multiplications by zero that every frame would spend on each object.
glm::mat4 LocalMatrix(const engine::GameObject& o) {
    const glm::mat3 r = glm::mat3_cast(o.LocalRotation());
    const glm::vec3& s = o.LocalScale();
    return {glm::vec4(r[0] * s.x, 0), glm::vec4(r[1] * s.y, 0), glm::vec4(r[2] * s.z, 0), glm::vec4(o.LocalPosition(), 1)};
}

// a times b where both end in the row (0, 0, 0, 1), as every object's and model part's matrix
// does: the full product's terms less those multiplied by that row's zeros.
glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 r;
    for (int j = 0; j < 3; ++j) r[j] = a[0] * b[j][0] + a[1] * b[j][1] + a[2] * b[j][2];
    r[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
    return r;
}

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

const engine::MeshRenderer* SceneCollector::AsMeshRenderer(const engine::Component& c) {
    const std::type_info* type = &typeid(c);
    for (const auto& [known, renderer] : _rendererTypes)
        if (known == type) return renderer ? static_cast<const engine::MeshRenderer*>(&c) : nullptr;
    const auto* r = dynamic_cast<const engine::MeshRenderer*>(&c);
    _rendererTypes.emplace_back(type, r != nullptr);
    return r;
}

void SceneCollector::Collect(engine::Host& host, FrameScene& out, float aspect) {
    out.Clear();
    if (const engine::Camera* camera = engine::Camera::Main(host)) {
        out.camera.position = camera->Object().Position();
        out.camera.rotation = camera->Object().Rotation();
        out.camera.fieldOfView = camera->fieldOfView;
        out.camera.nearPlane = camera->nearClipPlane;
        out.camera.farPlane = camera->farClipPlane;
    }
    CollectSky(host, out.lighting);
    _cull.emplace(out.camera, aspect);
    for (const engine::ObjectRef& root : host.GetRootObjects())
        if (const engine::GameObject* o = root.Get()) Visit(*o, glm::mat4(1.0f), out);
    if (const engine::DebugLines* lines = engine::DebugLines::Of(host))
        for (const auto& l : lines->Lines()) out.lines.push_back({l.start, l.end, Rgba(l.color)});
}

// The sky's upper colour is the zenith, its middle colour the horizon; below the horizon
// the horizon colour darkens a little, as the ground's haze would.
void SceneCollector::CollectSky(engine::Host& host, Lighting& out) {
    out = Lighting{};
    const platform::SkyRenderer* sky = platform::SkyRenderer::Current(host);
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
// that is nearly every object, and the material is one more place in memory for each.
void SceneCollector::Visit(const engine::GameObject& o, const glm::mat4& parent, FrameScene& out) {
    if (!o.ActiveInHierarchy()) return;
    const glm::mat4 world = AffineProduct(parent, LocalMatrix(o));
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        const auto* r = AsMeshRenderer(o.ComponentAt(i));
        if (!r || !r->enabled || r->materials.empty()) continue;
        if (!r->model.empty()) {
            for (const ModelPart& part : _models.Find(r->model)) {
                const glm::mat4 model = AffineProduct(world, part.local);
                if (!Shows(part.mesh, model, out)) continue;
                DrawItem p = ItemOf(*r);
                p.mesh = part.mesh;
                p.model = model;
                p.color *= part.color;
                out.items.push_back(p);
            }
        } else if (const auto mesh = MeshOf(r->mesh)) {
            if (!Shows(*mesh, world, out)) continue;
            DrawItem item = ItemOf(*r);
            item.mesh = *mesh;
            item.model = world;
            out.items.push_back(item);
        }
    }
    for (const engine::ObjectRef& child : o.Children())
        if (const engine::GameObject* c = child.Get()) Visit(*c, world, out);
}

}  // namespace app
