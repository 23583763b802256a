/*
 * Makes the survival components known to the host by adding their types to its registry, then
 * hands it the calendar system. The system goes over as a unique_ptr, so ownership passes to the
 * host and nothing is kept here.
 */
#include "game/survival/SurvivalModule.h"

#include <memory>

#include "engine/scene/Host.h"
#include "game/persistence/Calendar.h"
#include "game/survival/Bed.h"
#include "game/survival/Needs.h"
#include "game/survival/ShippingBox.h"
#include "game/survival/ShopCounter.h"
#include "game/survival/SurvivalHud.h"
#include "game/survival/UseSpot.h"
#include "game/survival/Wallet.h"

namespace Sim {

void InstallSurvival(engine::Host& host) {
    host.GetTypes().Add<Needs>();
    host.GetTypes().Add<Bed>();
    host.GetTypes().Add<UseSpot>();
    host.GetTypes().Add<Wallet>();
    host.GetTypes().Add<ShippingBox>();
    host.GetTypes().Add<ShopCounter>();
    host.GetTypes().Add<SurvivalHud>();
    host.AddSystem(std::make_unique<CalendarCarry>());
}

}  // namespace Sim
