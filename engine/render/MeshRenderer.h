#pragma once
#include <string>
#include <vector>

#include "engine/animation/AlphaTarget.h"
#include "engine/core/SlabAllocator.h"
#include "engine/scene/Declaration.h"
#include "engine/render/Material.h"

namespace engine {

enum class PrimitiveMesh { None, Cube, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

// What the frontend draws for an object: a primitive mesh or a model, with the renderer's
// own materials. Data only: nothing here draws.
class MeshRenderer : public Component, public AlphaTarget {
    HOMESTEAD_COMPONENT(MeshRenderer)
public:
    static void Declare(Declaration<MeshRenderer>& d);

    bool enabled = true;
    PrimitiveMesh mesh = PrimitiveMesh::None;
    std::string model;                // a name under assets/models; drawn instead of mesh when set
    // The mesh's own colour, as modelled (a model's parts multiply it by theirs). The first
    // material's main colour multiplies the result, so a material tinted white draws the
    // object as it was made, and a tint never loses what the content painted.
    Color color = Color::White();
    // The object's own copies; at least one once created. A world has a renderer for nearly
    // every object: the list comes from the slabs, with the objects' own lists.
    using MaterialList = std::vector<Material, SlabAllocator<Material>>;
    MaterialList materials;

    Material& GetMaterial() { return materials.front(); }
    MaterialList& Materials() { return materials; }

    float Alpha() const override;
    void SetAlpha(float alpha) override;

    void OnCreate() override;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::PrimitiveMesh> {
    static constexpr std::pair<engine::PrimitiveMesh, const char*> values[] = {
        {engine::PrimitiveMesh::None, "None"},         {engine::PrimitiveMesh::Cube, "Cube"},
        {engine::PrimitiveMesh::Sphere, "Sphere"},     {engine::PrimitiveMesh::Capsule, "Capsule"},
        {engine::PrimitiveMesh::Cylinder, "Cylinder"}, {engine::PrimitiveMesh::Cone, "Cone"},
        {engine::PrimitiveMesh::Plane, "Plane"},
        {engine::PrimitiveMesh::Quad, "Quad"}};
};
