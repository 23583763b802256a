#include "app/Bootstrap.h"

#include "engine/Engine.h"
#include "game/Game.h"
#include "platform/Platform.h"

namespace app {

std::unique_ptr<engine::Host> MakeHost(engine::HostConfig config) {
    auto host = std::make_unique<engine::Host>(std::move(config));
    engine::InstallEngine(*host);
    platform::InstallPlatform(*host);
    Sim::InstallGame(*host);
    return host;
}

}  // namespace app
