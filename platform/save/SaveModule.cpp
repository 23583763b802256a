#include "platform/save/SaveModule.h"

#include "engine/core/Host.h"

namespace platform {

void InstallSave(engine::Host& host) { (void)host; }

}  // namespace platform
