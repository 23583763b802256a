#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "engine/scene/Declaration.h"
#include "game/persistence/ItemExport.h"
#include "platform/inventory/ItemDatabase.h"
#include "platform/inventory/PlayerInventory.h"

namespace platform {
class SaveSystem;
}

namespace Sim {

// Keeps the character's position ("Player.json") and the player's inventory ("Save.json")
// between runs. The position file is one for every scene, so a position saved in one scene
// may lie where another has no ground: such a position is not used (one log line), since
// the character would fall without end (a scene only visited keeps no position at all: see
// savesPosition). Both are loaded at scene start, without waiting; both are saved when F1
// goes down, and a portal saves the inventory just before it changes scene. The coins of the
// currency group travel with the inventory in "Currency.json", and F1 saves the scene's
// calendar ("Calendar.json") too, so the position and inventory files keep their form. Every operation
// is a routine: its first half runs inside the call, the rest when the save system is done;
// errors end it with one log line and never reach the caller.
class SaveLoadSystem : public engine::Component {
    HOMESTEAD_COMPONENT(SaveLoadSystem)
public:
    static void Declare(engine::Declaration<SaveLoadSystem>& d) {
        d.Field("db", &SaveLoadSystem::db)
            .Field("player", &SaveLoadSystem::player)
            .Field("savesPosition", &SaveLoadSystem::savesPosition)
            .State("_identifier", &SaveLoadSystem::_identifier)
            .Operation("SaveInventory", &SaveLoadSystem::SaveInventory)
            .Operation("SaveAll", &SaveLoadSystem::SaveAll);
    }

    static constexpr const char* _playerId = "Player.json";
    // The coins of the inventory's currency group, in the inventory file's record form.
    static constexpr const char* _currencyId = "Currency.json";

    engine::AssetRef<platform::ItemDatabase> db;  // where saved definitions are found again
    engine::ObjectRef player;
    // False in a scene that is only visited (the meadow): a run starts in the world and a
    // portal puts the character at its arrival, so such a scene neither reads the position
    // file nor writes its own place over the world's.
    bool savesPosition = true;

    void OnStart() override;
    void OnFrame() override;

    // Walks the inventory and hands the records to the save system inside this call; the
    // file is written afterwards, also when the scene goes in the meantime. The currency
    // group goes along into its own file.
    void SaveInventory();
    // What F1 does: the inventory and the position; "Saved" shows once the position is written
    // (the inventory, in a scene that keeps no position).
    void SaveAll();

private:
    using Group = std::vector<engine::ComponentRef<platform::ItemCollection>>;
    // One record per occupied slot of the group, in entry and slot order.
    static std::vector<ItemExport> Records(const Group& group);
    // Whether the scene's player inventory has a currency collection to keep.
    bool HasPurse() const;
    // Says "Saved" once written when it is the last write of a save.
    engine::Routine SaveInventoryRoutine(bool sayWhenDone);
    engine::Routine SaveCurrency();
    engine::Routine LoadInventory();
    engine::Routine LoadCurrency();
    engine::Routine LoadGroup(std::string identifier, Group platform::PlayerInventory::*group);
    engine::Routine SavePlayer();
    engine::Routine LoadPlayer();
    // Whether something the character can stand on lies under the point in this scene.
    bool HasGroundBelow(const glm::vec3& point, const engine::GameObject& character) const;
    platform::SaveSystem& Saves() const;

    std::string _identifier = "Save.json";
};

}  // namespace Sim
