/*
 * Readies a renderer's loaded data for drawing and exposes its materials' opacity as a single
 * alpha.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Host.h"
#include "engine/scene/Template.h"

namespace engine {

void MeshRenderer::Declare(Declaration<MeshRenderer>& d) {
    d.Field("enabled", &MeshRenderer::enabled)
        .Field("mesh", &MeshRenderer::mesh)
        .Field("model", &MeshRenderer::model)
        .Field("color", &MeshRenderer::color)
        .Field("materials", &MeshRenderer::materials);
}

void MeshRenderer::OnCreate() {
    // GetMaterial takes front(), which is undefined on an empty list, so one default material is
    // added.
    if (materials.empty()) materials.emplace_back();
    if (!model.empty() && !TemplateLibrary::IsValidName(model)) {
        // The frontend turns the name into a file path: keep it inside the models folder.
        GetLog().Line(GetHost().Describe(*this) + ": \"" + model + "\" is not a model name; drawing none");
        model.clear();
    }
}

float MeshRenderer::Alpha() const { return materials.empty() ? 1.0f : materials.front().color.a; }

// Overwrites every material's alpha, so differences between them are lost; Alpha reads back only
// the first.
void MeshRenderer::SetAlpha(float alpha) {
    for (Material& m : materials) m.color.a = alpha;
}

}  // namespace engine
