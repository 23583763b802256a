/*
 * Writes a small item database and a scene as JSON text into a TestHost's assets, then has the
 * host load them, so the map under test comes through the game's own loading. The constructor
 * writes the database; Load must come before Map, Placed or Reload, since these need the scene "W"
 * and its map. After that, Placed turns the map's cells into short strings a test can compare.
 */
#include "WorldFixture.h"

#include "engine/scene/Host.h"

namespace test {
namespace {

std::string Building(const char* name, const char* type, int w, int d) {
    return "\"" + std::string(name) + "\": {\"type\": \"" + type + "\", \"model\": \"Block\", \"size\": [" +
           std::to_string(w) + ", " + std::to_string(d) + "]}";
}

// n becomes the last twelve digits of the guid, so 3 gives 00000000-0000-4000-8000-000000000003,
// whose 36 characters and end mark fit the 40 bytes. A null building leaves the buildingComponent
// field out.
std::string Definition(int n, const char* name, const char* building) {
    char guid[40];
    std::snprintf(guid, sizeof guid, "00000000-0000-4000-8000-%012d", n);
    return "{\"kind\": \"SimItemDefinition\", \"name\": \"" + std::string(name) + "\", \"guid\": \"" + guid + "\"" +
           (building ? std::string(", \"buildingComponent\": \"") + building + "\"" : "") + "}";
}

}  // namespace

WorldFixture::WorldFixture(const std::string& data) {
    host.WriteAsset("templates/Block.json", R"({"name": "Block", "children": [{"name": "Box"}]})");
    const std::string buildings = "{" + Building("Bush", "Grass", 1, 1) + "," + Building("Oak", "Tree", 1, 1) + "," +
                                  Building("Hut", "NPCHouse", 3, 2) + "," + Building("Wall", "Building", 2, 1) + "," +
                                  Building("Flat", "Building", 0, 0) + "," + Building("Cap", "Shroom", 1, 1) + "," +
                                  Building("Fern", "Grass", 1, 1) + "}";
    // Given data replaces the definitions alone; the buildings above stay, so it can name them.
    // Stone has no building and takes no object number: Hut is definition 4 yet object 2.
    const std::string definitions = data.empty()
        ? "[" + Definition(1, "Bush", "Bush") + "," + Definition(2, "Stone", nullptr) + "," + Definition(3, "Oak", "Oak") + "," +
              Definition(4, "Hut", "Hut") + "," + Definition(5, "Wall", "Wall") + "," + Definition(6, "Flat", "Flat") + "," +
              Definition(7, "Cap", "Cap") + "," + Definition(8, "Fern", "Fern") + "]"
        : data;
    host.WriteAsset("items/Test.json", "{\"buildings\": " + buildings + ", \"definitions\": " + definitions + "}");
}

void WorldFixture::Load(glm::vec3 s, glm::vec3 e, bool withGeneration, const std::string& objects) {
    auto vec = [](glm::vec3 v) {
        return "[" + engine::Json(v.x).dump() + ", " + engine::Json(v.y).dump() + ", " + engine::Json(v.z).dump() + "]";
    };
    _scene = R"({"objects": [{"id": "map", "name": "Map", "components": [{"type": "MapController", "fields": {
        "itemDefinitionDatabase": "Test", "startPos": )" + vec(s) + R"(, "endPos": )" + vec(e) + "}}]}";
    if (withGeneration)
        _scene += R"(, {"name": "Generation", "components": [{"type": "GenerationController", "fields": {"mapController": "map"}}]})";
    if (!objects.empty()) _scene += ", " + objects;
    _scene += "]}";
    host.WriteAsset("scenes/W.json", _scene);
    host->LoadScene("W");
    host.Run(1);  // scene-start steps: generation
}

void WorldFixture::Reload() {
    // W.json stays as Load last wrote it, so the second load has the same bounds and objects.
    host.WriteAsset("scenes/Other.json", R"({"objects": []})");
    host->LoadScene("Other");
    host.Run(1);
    host->LoadScene("W");
    host.Run(1);
}

Sim::MapController& WorldFixture::Map() { return *host->FindComponent<Sim::MapController>(); }

Sim::GenerationController* WorldFixture::Generation() { return host->FindComponent<Sim::GenerationController>(); }

std::vector<std::string> WorldFixture::Placed() {
    std::vector<std::string> out;
    const Sim::CellGrid& cells = Map().Cells();
    // A building is listed once, at its start cell: a 3x2 Hut gives one entry, and one starting at
    // (4, 0, 7) reads "4,7:Hut".
    for (std::size_t i = 0; i < cells.KeyCount(); ++i)
        if (const Sim::MapCell* c = cells.CellAt(i); c && c->IsStartCell) {
            const glm::vec3 k = cells.KeyAt(i);
            out.push_back(std::to_string(int(k.x)) + "," + std::to_string(int(k.z)) + ":" + c->Building->name);
        }
    return out;
}

}  // namespace test
