#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Host.h"
#include "engine/data/Json.h"
#include "platform/inventory/ItemCollection.h"
#include "support/TestHost.h"

namespace test {

// A small farm for the save and portal tests: a character, a player inventory of two bags
// and an entry naming no collection, a save/load system, and an item database of three.
//   bag 0: 4 slots, starting with a stone in slot 0 and an axe in slot 1
//   bag 1: 3 slots, empty
class PersistenceFixture {
public:
    static constexpr const char* kStone = "00000000-0000-4000-8000-000000000001";
    static constexpr const char* kAxe = "00000000-0000-4000-8000-000000000002";
    static constexpr const char* kSeed = "00000000-0000-4000-8000-000000000003";
    static constexpr glm::vec3 kStartPosition{3, 0, 4};

    // On another file system and data folder than a fresh one of the system's, when given.
    explicit PersistenceFixture(engine::FileSystem* files = nullptr,
                                std::optional<std::filesystem::path> data = std::nullopt);

    // The farm scene's objects, for tests that write variants of it.
    static engine::Json FarmObjects();
    void WriteScene(const std::string& name, const engine::Json& objects);

    // Loads the scene and runs up to its first frame, whose start steps ask for the loads.
    void Start(const std::string& scene = "Farm");
    // Lets the save system finish what it was asked for; the next frame delivers it.
    void Settle();
    // One frame with F1 down, then settled.
    void PressF1();

    engine::GameObject& Character() { return *host->Find("Character"); }
    platform::ItemCollection& Bag(int index);
    // "Name xAmount" per slot of a bag, "-" for an empty one.
    std::vector<std::string> Contents(int bag);
    const platform::ItemDefinition& Definition(const char* guid);
    std::shared_ptr<platform::ItemInstance> Item(const char* guid);
    std::filesystem::path SaveFile(const std::string& identifier) const;
    engine::Json ReadSave(const std::string& identifier) const;
    void WriteSave(const std::string& identifier, const std::string& text) const;

    TestHost host;
};

}  // namespace test
