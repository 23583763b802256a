/*
 * Writes one fixed scene at construction, then for each input replaces a save file, loads that
 * scene afresh and runs a few frames, so that both reading and writing saves are exercised.
 */
#include "fuzz/SaveFarm.h"

#include "engine/input/Input.h"

namespace fuzz {

SaveFarm::SaveFarm() {
    _host.WriteAsset("scenes/Farm.json", R"({"objects": [
        {"id": "character", "name": "Character", "tag": "Player", "position": [3, 0, 4]},
        {"id": "bag0", "name": "Bag0", "components": [{"type": "ItemCollection",
            "fields": {"slotCount": 4, "startItems": ["Items/Stone", "Items/Wood"]}}]},
        {"id": "bag1", "name": "Bag1", "components": [{"type": "ItemCollection", "fields": {"slotCount": 3}}]},
        {"name": "Inventory", "components": [{"type": "PlayerInventory",
            "fields": {"itemCollections": ["bag0", "bag1", null]}}]},
        {"name": "Systems", "components": [{"type": "SaveLoadSystem", "fields": {"db": "Items", "player": "character"}}]}
    ]})");
}

void SaveFarm::Play(const std::string& identifier, std::string_view text) {
    // The file must be in place before the scene loads, since the saves are read at its start.
    _host.WriteData("saves/" + identifier, text);
    _host->LoadScene("Farm");
    _host.Run(4);
    // The key is held across exactly one frame so that the game sees the press, and the frames
    // after the release let the resulting work proceed.
    _host->GetInput().PressKey(engine::Key::F1);
    _host.Run(1);
    _host->GetInput().ReleaseKey(engine::Key::F1);
    _host.Run(2);
}

}  // namespace fuzz
