#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Host.h"
#include "engine/scene/System.h"
#include "engine/scene/Declaration.h"

namespace engine {

// A light that shines from its object's position over `range` units, fading to nothing at
// the edge: a campfire, a lamp behind a window. Data only; the frontend draws with the
// lights nearest the camera.
class PointLight : public Component {
    HOMESTEAD_COMPONENT(PointLight)
public:
    static void Declare(Declaration<PointLight>& d);

    bool enabled = true;
    Color color{1.0f, 0.75f, 0.45f, 1};
    float range = 6;
    float intensity = 1;

    void OnCreate() override;
    void OnDestroy() override;
};

// Every point light of the scene, so drawing finds them without walking the objects.
class PointLights : public System {
public:
    static PointLights* Of(const Host& host) { return host.FindSystem<PointLights>(); }
    void Add(const ComponentRef<PointLight>& light) { _lights.push_back(light); }
    void Remove(const PointLight& light);
    // The lights that still exist, active or not.
    const std::vector<ComponentRef<PointLight>>& All() const { return _lights; }
    void SceneUnloaded(Host&) override { _lights.clear(); }

private:
    std::vector<ComponentRef<PointLight>> _lights;
};

}  // namespace engine
