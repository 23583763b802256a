#pragma once
#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "app/render/DrawableGrid.h"
#include "app/render/ModelLibrary.h"
#include "app/render/ViewCull.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneChanges.h"

namespace engine {
class Component;
class GameObject;
class Host;
class MeshRenderer;
enum class PrimitiveMesh;
}  // namespace engine

namespace app {

// The scene's mesh renderers of active objects, kept up to date from the host's change notices
// (made, moved, switched, given a component, destroyed) and placed in a grid over the ground,
// so finding those near the view looks only at the grid's cells there: what stands still
// costs nothing per frame, whatever the size of the world. A renderer's mesh and model are
// taken when its object is noticed, as they are set before it joins the scene; one changed
// later is taken again when it comes near the view (Near reports it).
class DrawableSet {
public:
    struct Drawable {
        engine::ObjectRef object;
        std::uint32_t component = 0;       // its slot on the object
        std::uint32_t next = kNone;        // the object's next drawable
        std::uint32_t parts = 0;           // items it makes when all show
        glm::mat4 world{1.0f};
        std::string model;                 // as taken, to see a change
        engine::PrimitiveMesh mesh{};
        // The scene's pre-order: from the root down each object's serial past the highest slot,
        // then the slot, so an object's own renderers come before its children's (as long as
        // children join their parents in the order they were made).
        std::vector<std::uint64_t> order;
    };

    DrawableSet(engine::Host& host, ModelLibrary& models);
    ~DrawableSet();
    DrawableSet(const DrawableSet&) = delete;
    DrawableSet& operator=(const DrawableSet&) = delete;

    // Reads the notices since the last call (the whole scene once they were lost).
    void TakeChanges();
    // The drawables that may show in this view, in the scene's order; each of the others
    // leaves its parts out.
    void Near(const ViewCull& cull, std::vector<std::uint32_t>& out);
    const Drawable& At(std::uint32_t id) const { return _drawables[id]; }
    // The renderer of a drawable near the view, read now; nothing when its object went. One
    // whose mesh or model changed is placed again at the next TakeChanges.
    const engine::MeshRenderer* Renderer(std::uint32_t id);

    std::size_t Size() const { return _grid.Size(); }
    std::size_t Parts() const { return _parts; }  // of every drawable kept

    // The component as a mesh renderer, or nothing; the answer is kept per dynamic type, as a
    // cast that fails walks the class hierarchy and a rebuild asks it of every component.
    const engine::MeshRenderer* AsMeshRenderer(const engine::Component& c);

private:
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);
    void Rebuild();
    void Look(const engine::GameObject& o, const glm::mat4& parent, bool wholeTree);
    void LookAgain(const engine::ObjectRef& object, bool wholeTree);
    void Forget(const engine::ObjectRef& object);
    void Keep(const engine::GameObject& o, std::size_t slot, const engine::MeshRenderer& r, const glm::mat4& world);
    static glm::mat4 WorldOf(const engine::GameObject* o);
    bool CoveredByAncestor(const engine::GameObject& o) const;

    engine::Host& _host;
    ModelLibrary& _models;
    engine::SceneChanges::ReaderId _reader;
    std::vector<std::pair<const std::type_info*, bool>> _rendererTypes;
    std::vector<Drawable> _drawables;
    std::vector<std::uint32_t> _free;                            // ids to hand out again
    std::unordered_map<std::uint64_t, std::uint32_t> _byObject;  // first drawable by object handle
    DrawableGrid _grid;
    // By id, beside the drawables, as each frame reads it for every drawable that may show:
    // the first 64 bits of its order.
    std::vector<std::uint64_t> _keys;
    std::size_t _parts = 0;
    // Scratch, kept for their capacity.
    std::vector<engine::SceneChanges::Notice> _notices;
    std::unordered_map<std::uint64_t, std::uint8_t> _kinds;
    std::vector<engine::ObjectRef> _changed;
    std::vector<engine::ObjectRef> _retake;  // seen changed while drawn
    std::vector<std::pair<std::uint64_t, std::uint32_t>> _sorted;
};

}  // namespace app
