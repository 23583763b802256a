#pragma once
#include <string>

#include "engine/scene/Declaration.h"

namespace engine {
class UiText;
}

namespace platform {
class ItemDatabase;
class PlayerInventory;
}  // namespace platform

namespace Sim {

class SimItemDefinition;

// The crafting screen: lists every item with a recipe; pressing one shows its ingredients
// with the numbers held and needed, and offers the craft button when all are held.
// Crafting takes the ingredients and adds one unit of the item, or is refused with a message
// when the product has no room; the lines and the button are counted anew after each craft.
class CraftUIController : public engine::Component {
    HOMESTEAD_COMPONENT(CraftUIController)
public:
    static void Declare(engine::Declaration<CraftUIController>& d);

    engine::AssetRef<platform::ItemDatabase> itemDefinitionDatabase;
    engine::ComponentRef<platform::PlayerInventory> inventoryPlayer;
    engine::TemplateRef itemTemplate;    // an entry of the list; carries a CraftItemController
    engine::TemplateRef neededTemplate;  // an ingredient line; carries a CraftItemNeededController
    engine::ObjectRef craftButton;
    engine::ObjectRef itemList;
    engine::ObjectRef needList;
    engine::ComponentRef<engine::UiText> currentTitle;
    engine::ComponentRef<engine::UiText> tooltip;  // optional: what an entry takes, while pointed at

    // What the tooltip says of a recipe: the item and what it takes.
    static std::string DescribeRecipe(const SimItemDefinition& item);

    // Rebuilds the item list and clears the selection's title, lines and button.
    void Load();
    void PrepaireUIItem(engine::GameObject& uiItem, const SimItemDefinition& simItemDefinition);
    void OnItemPress(const SimItemDefinition* simItemDefinition);
    // Units of the ingredient held: the first matching slot of each collection.
    int FindCount(const SimItemDefinition& definition) const;
    // Bound to the craft button.
    void OnCraft();

    const SimItemDefinition* CurrentItem() const { return _currentItem; }
    bool CanCraft() const { return _canCraft; }

private:
    static void DestroyChildren(engine::GameObject& list);
    void ShowIngredient(const SimItemDefinition& item, std::size_t index);

    const SimItemDefinition* _currentItem = nullptr;
    bool _canCraft = false;
};

}  // namespace Sim
