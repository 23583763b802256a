/*
 * Builds the scratch assets folder in steps: an emptied folder, links to the real assets, copies
 * of the other scenes, and last the world scene, parsed, edited and written anew. The edit walks
 * the object tree and changes component fields in memory, so the real scene file is only read. A
 * failure that is detected returns nothing and may leave a partly filled folder, which the next
 * call clears.
 */
#include "app/measure/WorldAssets.h"

#include <fstream>
#include <functional>
#include <system_error>

#include "engine/data/Json.h"

namespace app {

namespace fs = std::filesystem;

namespace {
// Sets the map's extent and stops the sky's clock in every object of the tree.
void EditWorld(engine::Json& object, int side) {
    if (!object.is_object()) return;
    // The scenes' sky is the shared template: its clock is stopped through the instance.
    if (object.value("template", "") == "sky/Sky")
        object["components"].push_back({{"type", "SkyRenderer"}, {"fields", {{"dayLengthMinutes", 1e6}}}});
    // Also visits the component just added above, which gets the same value again.
    if (auto components = object.find("components"); components != object.end() && components->is_array())
        for (engine::Json& c : *components) {
            // Tested with contains first, because indexing a missing key would insert it.
            if (!c.is_object() || !c.contains("fields") || !c["fields"].is_object()) continue;
            // Cells count from 0, so a side of 256 ends at 255.
            if (c.value("type", "") == "MapController") c["fields"]["endPos"] = {side - 1, 0, side - 1};
            // A day of a million minutes is so long that the sky hardly moves during a run.
            if (c.value("type", "") == "SkyRenderer") c["fields"]["dayLengthMinutes"] = 1e6;
        }
    // Children can hold the map or the sky at any depth.
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (engine::Json& child : *children) EditWorld(child, side);
}
}  // namespace

std::optional<fs::path> PrepareWorldAssets(const fs::path& assets, int side, const fs::path& dir, std::string& error) {
    std::error_code ec;
    // Absolute, because a relative link target would be looked up from the link's own folder.
    const fs::path real = fs::absolute(assets, ec);
    // An earlier run left links in here; remove_all deletes the links themselves and does not
    // follow them into the real assets.
    fs::remove_all(dir, ec);
    fs::create_directories(dir / "scenes", ec);
    if (ec) {
        error = "cannot make " + dir.string() + ": " + ec.message();
        return std::nullopt;
    }
    for (const auto& entry : fs::directory_iterator(real, ec))
        if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), dir / entry.path().filename(), ec);
    if (ec) {
        error = "cannot link the assets of " + real.string() + ": " + ec.message();
        return std::nullopt;
    }
    // World.json is left out, since its edited version is written below.
    for (const auto& entry : fs::directory_iterator(real / "scenes", ec))
        if (entry.path().filename() != "World.json") fs::copy_file(entry.path(), dir / "scenes" / entry.path().filename(), ec);
    std::ifstream in(real / "scenes" / "World.json");
    // With exceptions off, bad JSON comes back as a discarded value, which the test below catches.
    engine::Json scene = engine::Json::parse(in, nullptr, false);
    if (ec || !in.is_open() || scene.is_discarded() || !scene.is_object() || !scene.contains("objects") ||
        !scene["objects"].is_array()) {
        error = "cannot read the world scene of " + real.string();
        return std::nullopt;
    }
    for (engine::Json& object : scene["objects"]) EditWorld(object, side);
    // scenes/ is a real folder here, not a link, so this write stays in the scratch copy.
    std::ofstream out(dir / "scenes" / "World.json");
    out << scene.dump(1);
    // Flushed before the test, so that a write error still held in the buffer shows up.
    if (!out.flush()) {
        error = "cannot write " + (dir / "scenes" / "World.json").string();
        return std::nullopt;
    }
    return dir;
}

}  // namespace app
