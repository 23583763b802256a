/*
 * Each library's own install function runs once on the same host: inventory first, then saves,
 * then sky.
 */
#include "platform/Platform.h"

#include "engine/scene/Host.h"
#include "platform/inventory/InventoryModule.h"
#include "platform/save/SaveModule.h"
#include "platform/sky/SkyModule.h"

namespace platform {

void InstallPlatform(engine::Host& host) {
    InstallInventory(host);
    InstallSave(host);
    InstallSky(host);
}

}  // namespace platform
