#include "engine/render/RenderModule.h"

#include "engine/core/Host.h"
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
    host.Types().Add<Camera>();
    host.Types().Add<MeshRenderer>();
    host.Types().Add<PointLight>();
}

}  // namespace engine
