/*
 * Lights enter the host's PointLights list when created and leave it when destroyed; a host
 * without that system simply keeps no list.
 */
#include "engine/render/PointLight.h"

#include <algorithm>

#include "engine/scene/Host.h"

namespace engine {

void PointLight::Declare(Declaration<PointLight>& d) {
    d.Field("enabled", &PointLight::enabled)
        .Field("color", &PointLight::color)
        .Field("range", &PointLight::range)
        .Field("intensity", &PointLight::intensity);
}

void PointLight::OnCreate() {
    // A negative range becomes 0.
    range = std::max(range, 0.0f);
    if (PointLights* lights = PointLights::Of(GetHost())) lights->Add(engine::RefTo(*this));
}

void PointLight::OnDestroy() {
    if (PointLights* lights = PointLights::Of(GetHost())) lights->Remove(*this);
}

void PointLights::Remove(const PointLight& light) {
    // References whose light is already gone are swept out in the same pass.
    std::erase_if(_lights, [&](const ComponentRef<PointLight>& l) { return !l || l.Get() == &light; });
}

}  // namespace engine
