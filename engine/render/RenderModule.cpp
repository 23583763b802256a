/*
 * Adds the render systems and component types to a host. Camera and PointLight look up Screen and
 * PointLights there, and do without them when they are absent.
 */
#include "engine/render/RenderModule.h"

#include "engine/scene/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/Screen.h"

namespace engine {

void InstallRender(engine::Host& host) {
    host.AddSystem(std::make_unique<Screen>());
    host.AddSystem(std::make_unique<DebugLines>());
    host.AddSystem(std::make_unique<PointLights>());
    host.GetTypes().Add<Camera>();
    host.GetTypes().Add<MeshRenderer>();
    host.GetTypes().Add<PointLight>();
}

}  // namespace engine
