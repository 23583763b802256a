#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "engine/data/Declaration.h"
#include "platform/inventory/ItemDatabase.h"

namespace platform {
class SaveSystem;
}

namespace Sim {

// Keeps the character's position ("Player.json") and the player's inventory ("Save.json")
// between runs. The position file is one for every scene, so a position saved in one scene
// may lie where another has no ground: such a position is not used (one log line), since
// the character would fall without end. Both are loaded at scene start, without waiting; both are saved when F1
// goes down, and a portal saves the inventory just before it changes scene. Every operation
// is a routine: its first half runs inside the call, the rest when the save system is done;
// errors end it with one log line and never reach the caller.
class SaveLoadSystem : public engine::Component {
    HOMESTEAD_COMPONENT(SaveLoadSystem)
public:
    static void Declare(engine::Declaration<SaveLoadSystem>& d) {
        d.Field("db", &SaveLoadSystem::db)
            .Field("player", &SaveLoadSystem::player)
            .State("_identifier", &SaveLoadSystem::_identifier)
            .Operation("SaveInventory", &SaveLoadSystem::SaveInventory)
            .Operation("SaveAll", &SaveLoadSystem::SaveAll);
    }

    static constexpr const char* _playerId = "Player.json";

    engine::AssetRef<platform::ItemDatabase> db;  // where saved definitions are found again
    engine::ObjectRef player;

    void OnStart() override;
    void OnFrame() override;

    // Walks the inventory and hands the records to the save system inside this call; the
    // file is written afterwards, also when the scene goes in the meantime.
    void SaveInventory();
    // What F1 does: the inventory and the position; "Saved" shows once the position is written.
    void SaveAll();

private:
    engine::Routine SaveInventoryRoutine();
    engine::Routine LoadInventory();
    engine::Routine SavePlayer();
    engine::Routine LoadPlayer();
    // Whether something the character can stand on lies under the point in this scene.
    bool HasGroundBelow(const glm::vec3& point, const engine::GameObject& character) const;
    platform::SaveSystem& Saves() const;

    std::string _identifier = "Save.json";
};

}  // namespace Sim
