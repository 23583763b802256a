/*
 * Gives the save tests a small farm world and the steps they share: writing and starting scenes,
 * pressing F1, waiting for the save system, and reading bags and save files. The constructor only
 * writes the items and the Farm scene, so Start has to load a scene before the bags can be looked
 * up. Save files are read and written straight on disk, past the save system, so Settle or PressF1
 * should come before ReadSave.
 */
#include "PersistenceFixture.h"

#include <fstream>
#include <sstream>

#include "engine/input/Input.h"
#include "platform/inventory/InventorySystem.h"
#include "platform/save/SaveSystem.h"

namespace test {

namespace {
// The name also serves as display name and goes in unescaped, so it must hold no quotes or
// backslashes.
std::string Definition(const char* name, const char* guid, int maxStack) {
    return std::string(R"({"kind": "Item", "name": ")") + name + R"(", "guid": ")" + guid + R"(", "displayName": ")" +
           name + R"(", "maxStack": )" + std::to_string(maxStack) + "}";
}

// Fields refer to objects by id, while Bag looks them up by name, so both must stay. The null
// leaves the inventory's third collection unset.
constexpr const char* kFarm = R"({"objects": [
    {"id": "character", "name": "Character", "tag": "Player", "position": [3, 0, 4]},
    {"id": "bag0", "name": "Bag0", "components": [{"type": "ItemCollection",
        "fields": {"slotCount": 4, "startItems": ["Items/Stone", "Items/Axe"]}}]},
    {"id": "bag1", "name": "Bag1", "components": [{"type": "ItemCollection", "fields": {"slotCount": 3}}]},
    {"name": "Inventory", "components": [{"type": "PlayerInventory",
        "fields": {"itemCollections": ["bag0", "bag1", null]}}]},
    {"name": "Systems", "components": [{"type": "SaveLoadSystem", "fields": {"db": "Items", "player": "character"}}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}]}
]})";
}  // namespace

PersistenceFixture::PersistenceFixture(engine::FileSystem* files, std::optional<std::filesystem::path> data)
    : host(std::nullopt, 1, files, std::move(data)) {
    // The test:: is needed because inside this class a plain Definition would mean the member
    // function that takes a guid.
    host.WriteAsset("items/Items.json", R"({"definitions": [)" + test::Definition("Stone", kStone, 20) + "," +
                                            test::Definition("Axe", kAxe, 1) + "," +
                                            test::Definition("Seed", kSeed, 10) + "]}");
    host.WriteAsset("scenes/Farm.json", kFarm);
}

// Parses afresh on each call, so a test can change its copy and pass it to WriteScene.
engine::Json PersistenceFixture::FarmObjects() { return engine::Json::parse(kFarm)["objects"]; }

void PersistenceFixture::WriteScene(const std::string& name, const engine::Json& objects) {
    host.WriteAsset("scenes/" + name + ".json", engine::Json{{"objects", objects}}.dump());
}

void PersistenceFixture::Start(const std::string& scene) {
    host->LoadScene(scene);
    host.Run(2);  // a change of scene happens at the end of a frame, its start steps in the next
}

// The frame after the wait lets the game take up what has finished.
void PersistenceFixture::Settle() {
    platform::SaveSystem::Of(*host).WaitIdle();
    host.Run(1);
}

void PersistenceFixture::PressF1() {
    host->GetInput().PressKey(engine::Key::F1);
    host.Run(1);
    // Released before Settle runs its frame, so the key is down for one frame only.
    host->GetInput().ReleaseKey(engine::Key::F1);
    Settle();
}

platform::ItemCollection& PersistenceFixture::Bag(int index) {
    return *host->Find("Bag" + std::to_string(index))->GetComponent<platform::ItemCollection>();
}

// Gives one entry per slot, so position counts too: a slot with 5 stones reads "Stone x5", an
// empty one "-".
std::vector<std::string> PersistenceFixture::Contents(int bag) {
    std::vector<std::string> out;
    for (int s = 0; s < Bag(bag).SlotCount(); ++s) {
        const auto* item = Bag(bag).ItemAt(s);
        out.push_back(item ? item->Definition()->Name() + " x" + std::to_string(Bag(bag).AmountAt(s)) : "-");
    }
    return out;
}

// The guid must be well formed and in the database, as neither result is checked.
const platform::ItemDefinition& PersistenceFixture::Definition(const char* guid) {
    return *host->FindSystem<platform::InventorySystem>()->Database("Items")->Find(*platform::Guid::Parse(guid));
}

std::shared_ptr<platform::ItemInstance> PersistenceFixture::Item(const char* guid) {
    return host->FindSystem<platform::InventorySystem>()->Factory().Create(Definition(guid),
                                                                           platform::Guid::NewRandom(host->GetRandom()));
}

std::filesystem::path PersistenceFixture::SaveFile(const std::string& identifier) const {
    return host.DataDir() / "data" / "saves" / identifier;
}

engine::Json PersistenceFixture::ReadSave(const std::string& identifier) const {
    std::ifstream in(SaveFile(identifier), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a missing or broken file gives a discarded value instead of a throw,
    // which callers can test for.
    return engine::Json::parse(text.str(), nullptr, false);
}

void PersistenceFixture::WriteSave(const std::string& identifier, const std::string& text) const {
    std::filesystem::create_directories(SaveFile(identifier).parent_path());
    // The text is written as it stands, so it may be broken JSON. The temporary stream closes at
    // the end of the statement, so the file is complete on return.
    std::ofstream(SaveFile(identifier), std::ios::binary | std::ios::trunc) << text;
}

}  // namespace test
