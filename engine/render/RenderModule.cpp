#include "engine/render/RenderModule.h"

#include "engine/core/Host.h"

namespace engine {

void InstallRender(engine::Host& host) { (void)host; }

}  // namespace engine
