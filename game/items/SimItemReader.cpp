/*
 * Turns item entries of a database file into SimItemDefinition objects, and the named buildings,
 * recipes and tools they point at into shared assets. The work has two passes. Read parses an
 * entry and builds a named asset at its first mention, keeping the asset or its error under that
 * name. Link runs once the definitions exist and resolves what had to wait: ingredient names kept
 * in _recipeItemNames and template names kept in _modelNames. Problems that do not cost a
 * definition gather in _faults until Link reports them.
 */
#include "game/items/SimItemReader.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Host.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Template.h"
#include "platform/inventory/ItemDatabase.h"

namespace Sim {
namespace {

// Values of the assets' sections need no objects, templates or assets of a scene.
class PlainContext : public engine::ReadContext {
public:
    engine::ObjectRef ResolveObject(const engine::Json&, std::string& e) override { return e = "not here", engine::ObjectRef(); }
    engine::TemplateRef ResolveTemplate(const std::string&, std::string& e) override { return e = "not here", engine::TemplateRef(); }
    const void* ResolveAsset(std::type_index, const std::string&, std::string& e) override { return e = "not here", nullptr; }
};

// Reads key of object into out when present; false with error set when it is malformed.
template <class T>
bool ReadKey(const engine::Json& object, const char* key, T& out, std::string& error) {
    auto it = object.find(key);
    // An absent key counts as success and leaves out untouched, so the caller's default stands.
    if (it == object.end()) return true;
    PlainContext context;
    const std::string e = engine::FieldCodec<T>::Read(*it, out, context);
    if (!e.empty()) error = std::string(key) + ": " + e;
    return e.empty();
}

// ReadKey cannot notice a misspelt key, because to it the right one is merely absent; this check
// turns such a key into an error.
bool OnlyKeys(const engine::Json& object, std::initializer_list<std::string_view> keys, std::string& error) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (std::string_view k : keys) known |= it.key() == k;
        if (!known) {
            error = "unknown key \"" + it.key() + "\"";
            return false;
        }
    }
    return true;
}

// A whole cell count as text, exact for any count a map could hold.
std::string CellCount(float whole) { return whole < 1e15f ? std::to_string((long long)whole) : engine::Json(whole).dump(); }

// Footprints are whole, non-negative cell counts; anything else is rounded (halves to even,
// as the map rounds), negatives to 0, with the reason.
float WholeFootprint(float v, const char* axis, std::string& note) {
    // With the default rounding mode 2.5 becomes 2, 3.5 becomes 4 and -1 becomes 0, each with a
    // note. 0.0f has to be max's first argument: a NaN compares false and so comes out as 0.
    const float whole = std::max(0.0f, std::nearbyint(v));
    if (whole != v) note += std::string(note.empty() ? "" : "; ") + "size." + axis + " " + engine::Json(v).dump() + " taken as " +
                            CellCount(whole);
    return whole;
}

// Whether some map could hold the footprint: no grid has more cells, or a longer side, than
// the largest a map lays out.
bool FitsAnyMap(const glm::vec2& size) {
    // Doubles hold the product of two floats exactly. The limit is 4194304 cells: 2048 x 2048 just
    // fits, while 5000000 x 0 has no area but is refused for its side.
    const double limit = double(SimItemReader::kMaxFootprintCells);
    return double(size.x) <= limit && double(size.y) <= limit && double(size.x) * double(size.y) <= limit;
}

// A section that is missing or not an object becomes an empty one, so a lookup in it ends in the
// ordinary "no entry" error.
engine::Json SectionOf(const engine::Json& file, const char* key) {
    auto it = file.find(key);
    return it != file.end() && it->is_object() ? *it : engine::Json::object();
}

}  // namespace

SimItemReader::SimItemReader(const engine::Json& file, engine::Host& host)
    : _host(host),
      _buildingsJson(SectionOf(file, "buildings")),
      _recipesJson(SectionOf(file, "recipes")),
      _toolsJson(SectionOf(file, "tools")) {}

// Lists the same ten keys that Read takes from an entry; a key added to one belongs in the other.
bool SimItemReader::HasKey(std::string_view key) const {
    return key == "buildingComponent" || key == "craftComponent" || key == "canEat" || key == "canBuild" ||
           key == "canEquip" || key == "equippedComponent" || key == "nourishment" || key == "sellPrice" ||
           key == "buyPrice" || key == "iconModel";
}

std::unique_ptr<platform::ItemDefinition> SimItemReader::Read(const engine::Json& entry, std::string& error) {
    auto d = std::make_unique<SimItemDefinition>();
    std::string building, recipe, tool;
    // The chain stops at the first malformed key, so error carries one reason and the half-filled
    // definition is dropped.
    if (!ReadKey(entry, "canEat", d->canEat, error) || !ReadKey(entry, "canBuild", d->canBuild, error) ||
        !ReadKey(entry, "canEquip", d->canEquip, error) || !ReadKey(entry, "buildingComponent", building, error) ||
        !ReadKey(entry, "craftComponent", recipe, error) || !ReadKey(entry, "equippedComponent", tool, error) ||
        !ReadKey(entry, "nourishment", d->nourishment, error) || !ReadKey(entry, "sellPrice", d->sellPrice, error) ||
        !ReadKey(entry, "buyPrice", d->buyPrice, error) || !ReadKey(entry, "iconModel", d->iconModel, error))
        return nullptr;
    if (!d->iconModel.empty() && !engine::TemplateLibrary::IsValidName(d->iconModel)) {
        error = "\"" + d->iconModel + "\" is not a template name";
        return nullptr;
    }
    // The range is tested in negated form so that a NaN, which fails both comparisons, is refused
    // as well.
    if (!(d->nourishment >= 0 && d->nourishment <= 100) || d->sellPrice < 0 || d->buyPrice < 0) {
        error = "nourishment must lie within 0 and 100, and prices must not be negative";
        return nullptr;
    }
    // A component asset that cannot be read leaves its reference empty; the definition stays.
    std::string fault;
    if (!building.empty()) d->buildingComponent = Building(building, fault);
    if (!recipe.empty()) d->craftComponent = Recipe(recipe, fault);
    if (!tool.empty()) d->equippedComponent = Tool(tool, fault);
    // This goes to _faults and not to error because the entry itself was read; a definition can
    // lose its recipe and still keep its building.
    if (!fault.empty()) _faults.push_back("definition \"" + entry.value("name", std::string()) + "\": " + fault);
    return d;
}

// Any section text other than "buildings" or "recipes" selects the tools. The pointer leads into
// the reader's own copy of the section, so it does not depend on the file's Json staying alive.
const engine::Json* SimItemReader::Section(const char* section, const std::string& name, std::string& error) const {
    const engine::Json& all = std::string_view(section) == "buildings" ? _buildingsJson
                              : std::string_view(section) == "recipes" ? _recipesJson
                                                                       : _toolsJson;
    auto it = all.find(name);
    if (it == all.end()) {
        error = std::string("no ") + section + " entry \"" + name + "\"";
        return nullptr;
    }
    if (!it->is_object()) {
        error = std::string(section) + " \"" + name + "\": expected an object, got " + engine::JsonKind(*it);
        return nullptr;
    }
    return &*it;
}

BuildingComponent* SimItemReader::Building(const std::string& name, std::string& error) {
    // The slot is made at the first mention and the entry is parsed only then. Two definitions
    // that name the same building get the same pointer, or, if it failed, each gets the stored
    // error.
    auto [it, fresh] = _buildings.try_emplace(name);
    Named<BuildingComponent>& slot = it->second;
    if (fresh) {
        auto b = std::make_unique<BuildingComponent>();
        b->name = name;
        std::string model, e;
        const engine::Json* j = Section("buildings", name, e);
        if (j && OnlyKeys(*j, {"type", "model", "size", "amount"}, e) && ReadKey(*j, "type", b->type, e) &&
            ReadKey(*j, "model", model, e) && ReadKey(*j, "size", b->size, e) && ReadKey(*j, "amount", b->amount, e)) {
            std::string note;
            // Braced lists are evaluated left to right, so the note on x comes before the note on
            // y.
            b->size = {WholeFootprint(b->size.x, "x", note), WholeFootprint(b->size.y, "y", note)};
            if (!note.empty()) _faults.push_back("buildings \"" + name + "\": " + note);
            // Only the template's name is kept here; Link loads the template itself.
            _modelNames[name] = model;
            if (FitsAnyMap(b->size)) slot.asset = std::move(b);
            else slot.error = "buildings \"" + name + "\": size " + CellCount(b->size.x) + " x " +
                              CellCount(b->size.y) + " is more cells than any map holds (" +
                              std::to_string(kMaxFootprintCells) + ")";
        } else {
            // When j is null, Section has already written a full message with section and name, so
            // only errors from inside the entry need the prefix.
            slot.error = j ? "buildings \"" + name + "\": " + e : e;
        }
    }
    // The text is appended, because Read passes one string through the building, recipe and tool
    // in turn and reports all their errors together.
    if (!slot.asset) error += (error.empty() ? "" : "; ") + std::string("buildingComponent: ") + slot.error;
    return slot.asset.get();
}

CraftComponent* SimItemReader::Recipe(const std::string& name, std::string& error) {
    auto [it, fresh] = _recipes.try_emplace(name);
    Named<CraftComponent>& slot = it->second;
    if (fresh) {
        auto r = std::make_unique<CraftComponent>();
        std::vector<std::string> items;
        std::string e;
        const engine::Json* j = Section("recipes", name, e);
        if (j && OnlyKeys(*j, {"craftItems", "itemsCount"}, e) && ReadKey(*j, "craftItems", items, e) &&
            ReadKey(*j, "itemsCount", r->itemsCount, e)) {
            // Link reads counts[i] for each ingredient, so a shorter list would be read past its
            // end. Surplus counts are accepted, and Link drops them.
            if (r->itemsCount.size() < items.size()) {
                slot.error = "recipes \"" + name + "\": itemsCount has fewer entries than craftItems";
            } else {
                // The ingredients stay names for now, since a definition they refer to may come
                // later in the file.
                _recipeItemNames[name] = std::move(items);
                slot.asset = std::move(r);
            }
        } else {
            slot.error = j ? "recipes \"" + name + "\": " + e : e;
        }
    }
    if (!slot.asset) error += (error.empty() ? "" : "; ") + std::string("craftComponent: ") + slot.error;
    return slot.asset.get();
}

// A tool holds only plain values, so it is complete once read and Link has nothing to add.
const EquippedComponent* SimItemReader::Tool(const std::string& name, std::string& error) {
    auto [it, fresh] = _tools.try_emplace(name);
    Named<EquippedComponent>& slot = it->second;
    if (fresh) {
        auto t = std::make_unique<EquippedComponent>();
        std::string e;
        const engine::Json* j = Section("tools", name, e);
        if (j && OnlyKeys(*j, {"itemAnimation", "useAction", "useDelay"}, e) &&
            ReadKey(*j, "itemAnimation", t->itemAnimation, e) && ReadKey(*j, "useAction", t->_useAction, e) &&
            ReadKey(*j, "useDelay", t->useDelay, e))
            slot.asset = std::move(t);
        else
            slot.error = j ? "tools \"" + name + "\": " + e : e;
    }
    if (!slot.asset) error += (error.empty() ? "" : "; ") + std::string("equippedComponent: ") + slot.error;
    return slot.asset.get();
}

// Looks only among buildings that a definition has already named through Read; a name not met yet
// gives null, as does one whose asset failed.
BuildingComponent* SimItemReader::FindBuilding(const std::string& name) const {
    auto it = _buildings.find(name);
    return it == _buildings.end() ? nullptr : it->second.asset.get();
}

// Call it once, after the last Read: it appends to craftItems without clearing them, so a second
// run would list the ingredients twice.
void SimItemReader::Link(const platform::ItemDatabase& database, const Report& report) {
    for (const std::string& fault : _faults) report(fault);
    for (auto& [name, recipe] : _recipes) {
        // The reason for a missing asset has already gone out with the faults above.
        if (!recipe.asset) continue;
        // An ingredient that is not there leaves the recipe with its count, so the two
        // arrays stay parallel.
        const std::vector<std::int32_t> counts = std::move(recipe.asset->itemsCount);
        recipe.asset->itemsCount.clear();
        const std::vector<std::string>& items = _recipeItemNames[name];
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto* d = dynamic_cast<const SimItemDefinition*>(database.FindByName(items[i]));
            if (!d) {
                report("recipes \"" + name + "\": craftItems: no SimItemDefinition \"" + items[i] + "\"; left out");
                continue;
            }
            // Item and count are added together. For Wood and Stone with counts 4 and 2, a missing
            // Wood leaves Stone with 2, not with 4.
            recipe.asset->craftItems.push_back(d);
            recipe.asset->itemsCount.push_back(counts[i]);
        }
    }
    // Templates load last: their scene data may name definitions of this very database.
    for (auto& [name, building] : _buildings) {
        if (!building.asset) continue;
        const std::string& model = _modelNames[name];
        if (model.empty()) {
            report("buildings \"" + name + "\": model: every building needs a model; it cannot be placed");
            continue;
        }
        std::string error;
        // If loading fails, the building asset stays with an empty model, so pointers held by
        // definitions remain valid.
        building.asset->model = _host.GetTemplates().Get(model, error);
        if (!building.asset->model) report("buildings \"" + name + "\": model: " + error);
    }
}

}  // namespace Sim
