#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/CopyPlan.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/References.h"

namespace engine {

class GameObject;
class Host;

// An object template: a prototype tree of objects, built once from its file and never part
// of a scene. Creating an object from it copies the prototype, following a plan made at the
// first copy (the prototype is complete by then and never changes).
struct Template {
    std::string name;
    ObjectRef prototype;
    mutable std::unique_ptr<const CopyPlan> plan;
};

// Loads templates from assets/templates/NAME.json on first use and keeps them for the life
// of the host.
class TemplateLibrary {
public:
    explicit TemplateLibrary(Host& host) : _host(host) {}

    // The template, or an empty reference with error set (bad name, missing or bad file).
    // Asked for while it is being built, it is given without its prototype yet (see Copy).
    TemplateRef Get(const std::string& name, std::string& error);
    // Whether the template can be copied now: not while it is still being built.
    static bool IsBuilt(const Template& t) { return !t.prototype.IsNull(); }
    // A copy of the prototype tree: new objects, not yet part of the scene.
    GameObject& Copy(const Template& t);
    std::size_t Count() const { return _loaded.size(); }

    // Names are folder-separated words of letters, digits, '_' and '-': never a way out of
    // the templates folder.
    static bool IsValidName(std::string_view name);

private:
    Host& _host;
    std::unordered_map<std::string, std::shared_ptr<Template>> _loaded;
    // Templates being built. What their data names may refer back to one (an item database
    // whose building is this very template): it gets the template, whose prototype is there
    // once the build ends. Only copying it before then is a template that contains itself.
    std::unordered_map<std::string, std::shared_ptr<Template>> _loading;
};

}  // namespace engine
