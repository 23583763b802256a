#pragma once
#include <string>

#include "engine/scene/Binding.h"
#include "engine/scene/Declaration.h"

namespace Sim {

// A place the farmer uses by standing in its trigger and pressing F: a bed, the shipping
// box, the shop counter. While the farmer is inside, the HUD says what F does here; a press
// runs `onUse`.
class UseSpot : public engine::Component {
    HOMESTEAD_COMPONENT(UseSpot)
public:
    static void Declare(engine::Declaration<UseSpot>& d);

    std::string action;  // what the HUD says F does here: "Sleep", "Sell", "Shop"
    engine::Binding onUse;

    bool FarmerInside() const { return _inside; }

    void OnFrame() override;
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;

private:
    bool _inside = false;
};

}  // namespace Sim
