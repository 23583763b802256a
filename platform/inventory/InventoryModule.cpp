#include "platform/inventory/InventoryModule.h"

#include "engine/core/Host.h"

namespace platform {

void InstallInventory(engine::Host& host) { (void)host; }

}  // namespace platform
