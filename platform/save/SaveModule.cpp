/*
 * Hands the host a new SaveSystem, which SaveSystem::Of can then find.
 */
#include "platform/save/SaveModule.h"

#include <memory>

#include "engine/scene/Host.h"
#include "platform/save/SaveSystem.h"

namespace platform {

void InstallSave(engine::Host& host) { host.AddSystem(std::make_unique<SaveSystem>(host)); }

}  // namespace platform
