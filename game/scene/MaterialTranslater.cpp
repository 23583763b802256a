/*
 * Slides the first material's texture back and forth: each physics step moves the x offset on, and
 * passing MaxX or MinX turns it round.
 */
#include "game/scene/MaterialTranslater.h"

#include "engine/scene/Host.h"

namespace Sim {

void MaterialTranslater::Declare(engine::Declaration<MaterialTranslater>& d) {
    d.State("_isPositive", &MaterialTranslater::_isPositive);
}

void MaterialTranslater::OnCreate() { _renderer = Object().GetComponentRef<engine::MeshRenderer>(); }

void MaterialTranslater::OnPhysicsStep() { Scroll(GetTime().fixedDeltaTime); }

void MaterialTranslater::Scroll(float stepSeconds) {
    engine::MeshRenderer* renderer = _renderer.Get();
    if (!renderer || renderer->materials.empty()) return;
    engine::Material& material = renderer->materials.front();
    const float x = material.mainTextureOffset.x;
    const float d = _isPositive ? 1.0f : -1.0f;
    const float t = stepSeconds / 10.0f;
    // A tenth of a unit a second: a step of 0.02 s moves x by 0.002. The bounds are checked
    // afterwards, so x may overshoot by up to one step.
    material.mainTextureOffset = {x + d * t, 1.0f};  // the interpolation from x towards x + d
    const float now = material.mainTextureOffset.x;
    if (_isPositive && now > MaxX) _isPositive = false;
    else if (!_isPositive && now < MinX) _isPositive = true;
}

}  // namespace Sim
