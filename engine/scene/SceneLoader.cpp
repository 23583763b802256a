/*
 * Turns scene JSON into objects in three passes: first the whole tree of objects with their ids
 * and own keys, then the components, then the component fields. The first two passes queue work
 * for the next, as pointers into the JSON with a text saying where each piece came from. Field
 * readers call back into the loader to resolve references, and by then each id in the data is
 * known. A mistake is logged and counted, and building goes on with the next piece.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/scene/Host.h"
#include "engine/scene/ObjectKeys.h"
#include "engine/data/Assets.h"
#include "engine/scene/Template.h"

namespace engine {

SceneLoader::SceneLoader(Host& host, std::string file) : _host(host), _file(std::move(file)) {}

void SceneLoader::Fail(const std::string& where, const std::string& what) {
    ++_errors;
    _host.GetLog().Line(_file + ": " + where + ": " + what);
}

// The queues point into the given JSON, so it must stay alive and unchanged until this returns.
// They are emptied at the end, but the ids and the error count stay with the loader and carry over
// to a further call.
std::vector<GameObject*> SceneLoader::BuildAll(const Json& objects) {
    std::vector<GameObject*> roots;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (GameObject* o = BuildObject(objects[i], "objects[" + std::to_string(i) + "]")) roots.push_back(o);
    // Components exist before any field is read, so references may point forwards.
    for (const auto& p : _pendingComponents) BuildComponents(p);
    for (const auto& p : _pendingFields) ReadFields(p);
    _pendingComponents.clear();
    _pendingFields.clear();
    return roots;
}

GameObject* SceneLoader::BuildOne(const Json& object) {
    // The temporary array outlives the call, and BuildAll leaves no pointers into it behind.
    auto roots = BuildAll(Json::array({object}));
    return roots.empty() ? nullptr : roots.front();
}

GameObject* SceneLoader::BuildObject(const Json& j, const std::string& where) {
    if (!j.is_object()) {
        Fail(where, "an object must be a JSON object, got " + JsonKind(j));
        return nullptr;
    }
    // Log lines use the name when there is one, the path otherwise; a child's path extends its
    // parent's label, as in: object "Door" > children[0].
    std::string label = where;
    if (auto it = j.find("name"); it != j.end() && it->is_string()) label = "object \"" + it->get<std::string>() + "\"";
    GameObject* o = nullptr;
    if (auto it = j.find("template"); it != j.end()) {
        std::string error;
        TemplateRef t = it->is_string() ? _host.GetTemplates().Get(it->get<std::string>(), error) : TemplateRef();
        if (!it->is_string()) error = "\"template\" must be a template name";
        // Copying a template that is still being built would copy an unfinished prototype, so it
        // is refused here.
        if (t && !TemplateLibrary::IsBuilt(*t.Get())) {
            error = "template \"" + t.Name() + "\" contains itself";
            t = {};
        }
        if (t) o = &_host.GetTemplates().Copy(*t.Get());
        else Fail(label, error + "; made an empty object instead");
    }
    // Even when its template fails, the entry gets an object, so its id, children and components
    // still have a place to go and references to it resolve.
    if (!o) o = &_host.GetObjects().Create();
    // Applied after the copy, so the entry's own keys override what the template set.
    ApplyObjectKeys(*o, j, label);
    return o;
}

void SceneLoader::ApplyObjectKeys(GameObject& o, const Json& j, const std::string& where) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        // A listed key without a read function falls through to the branches below.
        if (const ObjectKey* own = FindObjectKey(key); own && own->read) {
            if (std::string e = own->read(o, v); !e.empty()) Fail(where, key + ": " + e);
        } else if (key == "id") {
            // emplace keeps the first holder of an id, so references to a repeated id go to the
            // earlier object.
            if (!v.is_string()) Fail(where, "id: must be a text");
            else if (!_ids.emplace(v.get<std::string>(), o.Ref()).second)
                Fail(where, "id: \"" + v.get<std::string>() + "\" is used twice");
        } else if (key == "components") {
            if (!v.is_array()) Fail(where, "components: must be an array");
            else _pendingComponents.push_back({&o, &v, where});
        } else if (key == "children") {
            if (!v.is_array()) {
                Fail(where, "children: must be an array");
                continue;
            }
            // Building, activating and destroying a tree all recurse along it, so a file
            // nested without end would run the stack out; real hierarchies are shallow.
            if (_depth >= kMaxDepth) {
                Fail(where, "children: nested deeper than " + std::to_string(kMaxDepth) + " objects; left out");
                continue;
            }
            // The depth is 0 while a root's keys are applied, so objects up to 64 levels below a
            // root are built and level 65 is left out.
            ++_depth;
            for (std::size_t i = 0; i < v.size(); ++i)
                if (GameObject* child = BuildObject(v[i], where + " > children[" + std::to_string(i) + "]"))
                    child->SetParent(&o, false);
            --_depth;
        } else if (key != "template") {
            Fail(where, "unknown key \"" + key + "\"");
        }
    }
}

void SceneLoader::BuildComponents(const PendingComponents& p) {
    const Json& list = *p.components;
    // Taken before the loop adds anything, so only the template's components can be matched. With
    // A and B from the template and entries A, C, C, the first entry changes the existing A and
    // the other two each add a C.
    const std::size_t templateComponents = p.object->ComponentCount();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string where = p.where + ": components[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Fail(where, "a component needs a \"type\"");
            continue;
        }
        // An unknown key is only reported; the entry is still used.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "type" && it.key() != "fields") Fail(where, "unknown key \"" + it.key() + "\"");
        const std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = _host.GetTypes().Find(typeName);
        if (!type) {
            Fail(p.where, "unknown component type \"" + typeName + "\"");
            continue;
        }
        // On an object made from a template, an entry of a type the template has already
        // changes that component's fields instead of adding one.
        Component* component = nullptr;
        for (std::size_t c = 0; c < templateComponents && !component; ++c)
            if (&p.object->ComponentAt(c).Type() == type) component = &p.object->ComponentAt(c);
        if (!component) component = &p.object->AddComponent(type->create());
        if (auto it = entry.find("fields"); it != entry.end())
            _pendingFields.push_back({component, &*it, p.where});
    }
}

// Fields not named in the data keep the value they got from creation or from the template's copy.
// A field that fails does not stop the ones after it.
void SceneLoader::ReadFields(const PendingFields& p) {
    const TypeInfo& type = p.component->Type();
    if (!p.fields->is_object()) {
        Fail(p.where, type.name + ": \"fields\" must be an object");
        return;
    }
    for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        const FieldInfo* field = type.FindField(it.key());
        if (!field) {
            Fail(p.where, type.name + " has no field \"" + it.key() + "\"");
        } else if (field->stateOnly) {
            Fail(p.where, type.name + "." + it.key() + " is run-time state, not scene data");
        } else if (std::string e = field->read(*p.component, it.value(), *this); !e.empty()) {
            // The loader passes itself as the ReadContext, which is how a reference field reaches
            // the Resolve functions below; their error text comes back through the returned
            // string.
            Fail(p.where, type.name + "." + it.key() + ": " + e);
        }
    }
}

ObjectRef SceneLoader::ResolveObject(const Json& ref, std::string& error) {
    if (!ref.is_string()) {
        error = "expected the id of an object, got " + JsonKind(ref);
        return {};
    }
    auto it = _ids.find(ref.get<std::string>());
    if (it == _ids.end()) {
        error = "no object with id \"" + ref.get<std::string>() + "\"";
        return {};
    }
    return it->second;
}

// Unlike the "template" key, this does not ask whether the template is built: nothing is copied
// here, the field just gets the reference.
TemplateRef SceneLoader::ResolveTemplate(const std::string& name, std::string& error) {
    return _host.GetTemplates().Get(name, error);
}

const void* SceneLoader::ResolveAsset(std::type_index type, const std::string& name, std::string& error) {
    return _host.GetAssets().Resolve(type, name, error);
}

}  // namespace engine
