#pragma once
#include <vector>

#include "engine/scene/Declaration.h"
#include "platform/inventory/ItemDefinition.h"

namespace platform {
class PlayerInventory;
}

namespace Sim {

// The shop: a screen listing `goods` (seeds, tools) at their buy prices, one button each;
// a press buys one unit with the wallet's coins. The screen is an object of its own, shown
// by activating it, so the counter keeps listening while it is hidden.
class ShopCounter : public engine::Component {
    HOMESTEAD_COMPONENT(ShopCounter)
public:
    static void Declare(engine::Declaration<ShopCounter>& d);

    engine::ObjectRef screen;
    engine::ObjectRef list;  // where the goods' buttons go
    engine::TemplateRef buttonTemplate;
    engine::ComponentRef<platform::PlayerInventory> inventory;  // empty: the scene's
    std::vector<engine::AssetRef<platform::ItemDefinition>> goods;

    void OnStart() override;
    void Open();
    void Close();
    // Buys one unit of goods[index].
    void BuyGood(int index);

    bool IsOpen() const;

private:
    void ClearButtons();
};

}  // namespace Sim
