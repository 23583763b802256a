#include "app/render/DrawableSet.h"

#include <algorithm>

#include "app/render/Affine.h"
#include "app/render/SceneCollector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Host.h"

namespace app {

namespace {
// The smallest sphere about the middle of the spheres' box that holds them all.
ViewCull::Sphere Enclosing(const std::vector<ViewCull::Sphere>& spheres) {
    glm::vec3 lo(spheres.front().centre), hi(lo);
    for (const auto& s : spheres) {
        lo = glm::min(lo, s.centre - s.radius);
        hi = glm::max(hi, s.centre + s.radius);
    }
    ViewCull::Sphere out{(lo + hi) * 0.5f, 0, 0};
    for (const auto& s : spheres) out.radius = std::max(out.radius, glm::distance(out.centre, s.centre) + s.radius);
    return out;
}
// Past every component slot (16 bits), so an object's serial in an order sorts after its slots.
constexpr std::uint64_t kPastSlots = 1u << 16;

// The order's first two places, each cut to 32 bits: a key that never sorts two orders the
// wrong way round (equal keys compare their whole orders).
std::uint64_t KeyOf(const std::vector<std::uint64_t>& order) {
    constexpr std::uint64_t kTop = 0xffffffffu;
    const std::uint64_t first = std::min(order[0], kTop), second = order.size() > 1 ? std::min(order[1], kTop) : 0;
    return first << 32 | second;
}
}  // namespace

DrawableSet::DrawableSet(engine::Host& host, ModelLibrary& models)
    : _host(host), _models(models), _reader(host.GetChanges().Subscribe()) {}

DrawableSet::~DrawableSet() { _host.GetChanges().Unsubscribe(_reader); }

const engine::MeshRenderer* DrawableSet::AsMeshRenderer(const engine::Component& c) {
    const std::type_info* type = &typeid(c);
    for (const auto& [known, renderer] : _rendererTypes)
        if (known == type) return renderer ? static_cast<const engine::MeshRenderer*>(&c) : nullptr;
    const auto* r = dynamic_cast<const engine::MeshRenderer*>(&c);
    _rendererTypes.emplace_back(type, r != nullptr);
    return r;
}

void DrawableSet::TakeChanges() {
    if (!_host.GetChanges().Read(_reader, _notices)) {
        _retake.clear();
        Rebuild();
        return;
    }
    for (const engine::ObjectRef& ref : _retake) _notices.push_back({ref, engine::SceneChanges::kChanged});
    _retake.clear();
    // Each object once, with all that was said of it; one whose ancestor is looked at whole
    // is looked at with it.
    _kinds.clear();
    _changed.clear();
    for (const auto& n : _notices) {
        auto [it, added] = _kinds.try_emplace(n.object.Key(), n.kinds);
        if (added) _changed.push_back(n.object);
        else it->second |= n.kinds;
    }
    for (const engine::ObjectRef& ref : _changed) {
        const engine::GameObject* o = ref.Get();
        if (o && CoveredByAncestor(*o)) continue;
        LookAgain(ref, _kinds[ref.Key()] & engine::SceneChanges::kWholeTree);
    }
}

bool DrawableSet::CoveredByAncestor(const engine::GameObject& o) const {
    for (const engine::GameObject* p = o.Parent(); p; p = p->Parent())
        if (const auto it = _kinds.find(p->Ref().Key()); it != _kinds.end() && (it->second & engine::SceneChanges::kWholeTree))
            return true;
    return false;
}

void DrawableSet::Rebuild() {
    _drawables.clear();
    _free.clear();
    _byObject.clear();
    _grid.Clear();
    _parts = 0;
    for (const engine::ObjectRef& root : _host.GetRootObjects())
        if (const engine::GameObject* o = root.Get()) Look(*o, glm::mat4(1.0f), true);
}

void DrawableSet::LookAgain(const engine::ObjectRef& object, bool wholeTree) {
    const engine::GameObject* o = object.Get();
    if (!o || !o->IsLive() || o->IsBeingDestroyed()) {
        // Its descendants went with it, each with its own notice.
        Forget(object);
        return;
    }
    Look(*o, WorldOf(o->Parent()), wholeTree);
}

// The world matrix as the frame's walk from the root makes it, product by product, so a
// drawable looked at alone has the very numbers it would have had in a walk of the scene.
glm::mat4 DrawableSet::WorldOf(const engine::GameObject* o) {
    std::vector<const engine::GameObject*> line;
    for (; o; o = o->Parent()) line.push_back(o);
    glm::mat4 world(1.0f);
    for (auto it = line.rbegin(); it != line.rend(); ++it) world = AffineProduct(world, LocalMatrix(**it));
    return world;
}

void DrawableSet::Look(const engine::GameObject& o, const glm::mat4& parent, bool wholeTree) {
    Forget(o.Ref());
    const glm::mat4 world = AffineProduct(parent, LocalMatrix(o));
    if (o.IsLive() && o.ActiveInHierarchy())
        for (std::size_t i = 0; i < o.ComponentCount(); ++i)
            if (const auto* r = AsMeshRenderer(o.ComponentAt(i))) Keep(o, i, *r, world);
    // Switched off, its descendants leave the set as well.
    if (wholeTree)
        for (const engine::ObjectRef& child : o.Children())
            if (const engine::GameObject* c = child.Get()) Look(*c, world, true);
}

void DrawableSet::Forget(const engine::ObjectRef& object) {
    const auto it = _byObject.find(object.Key());
    if (it == _byObject.end()) return;
    for (std::uint32_t id = it->second; id != kNone;) {
        Drawable& d = _drawables[id];
        const std::uint32_t next = d.next;
        _grid.Remove(id);
        _parts -= d.parts;
        d = Drawable{};
        _free.push_back(id);
        id = next;
    }
    _byObject.erase(it);
}

void DrawableSet::Keep(const engine::GameObject& o, std::size_t slot, const engine::MeshRenderer& r, const glm::mat4& world) {
    std::vector<ViewCull::Sphere> spheres;
    if (!r.model.empty()) {
        for (const ModelPart& part : _models.Find(r.model)) spheres.push_back(ViewCull::Bounds(part.mesh, AffineProduct(world, part.local)));
    } else if (const auto mesh = SceneCollector::MeshOf(r.mesh)) {
        spheres.push_back(ViewCull::Bounds(*mesh, world));
    }
    if (spheres.empty()) return;  // nothing it could draw
    std::uint32_t id;
    if (!_free.empty()) {
        id = _free.back();
        _free.pop_back();
    } else {
        id = std::uint32_t(_drawables.size());
        _drawables.emplace_back();
    }
    Drawable& d = _drawables[id];
    d.object = o.Ref();
    d.component = std::uint32_t(slot);
    d.parts = std::uint32_t(spheres.size());
    d.world = world;
    d.model = r.model;
    d.mesh = r.mesh;
    for (const engine::GameObject* p = &o; p; p = p->Parent()) d.order.push_back(p->Serial() + kPastSlots);
    std::reverse(d.order.begin(), d.order.end());
    d.order.push_back(slot);
    auto [it, added] = _byObject.try_emplace(o.Ref().Key(), id);
    if (!added) {
        d.next = it->second;
        it->second = id;
    }
    const ViewCull::Sphere bounds = Enclosing(spheres);
    _grid.Place(id, bounds.centre, bounds.radius);
    _parts += d.parts;
    if (_keys.size() <= id) _keys.resize(id + 1);
    _keys[id] = KeyOf(d.order);
}

void DrawableSet::Near(const ViewCull& cull, std::vector<std::uint32_t>& out) {
    _sorted.clear();
    glm::vec2 lo, hi;
    cull.GroundRect(DrawableGrid::kCell, lo, hi);
    // The sphere around all parts first: most of what the grid's cells hold is out of view,
    // and that is known without reading the object. A hair wider, so rounding never loses a
    // part at the edge of the view.
    constexpr float kSlack = 0.01f;
    _grid.Query(lo, hi, [&](std::uint32_t id, const glm::vec4& s) {
        if (cull.MayShow(glm::vec3(s), s.w + kSlack)) _sorted.emplace_back(_keys[id], id);
    });
    std::sort(_sorted.begin(), _sorted.end(), [&](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : _drawables[a.second].order < _drawables[b.second].order;
    });
    out.clear();
    for (const auto& [key, id] : _sorted) out.push_back(id);
}

const engine::MeshRenderer* DrawableSet::Renderer(std::uint32_t id) {
    const Drawable& d = _drawables[id];
    const engine::GameObject* o = d.object.Get();
    if (!o || !o->ActiveInHierarchy() || d.component >= o->ComponentCount()) {
        _retake.push_back(d.object);  // every change has a notice; this is only a safety net
        return nullptr;
    }
    const engine::MeshRenderer* r = AsMeshRenderer(o->ComponentAt(d.component));
    // Placed by what it was; drawn by what it is, and placed so from the next frame on.
    if (r && (r->model != d.model || r->mesh != d.mesh)) _retake.push_back(d.object);
    return r;
}

}  // namespace app
