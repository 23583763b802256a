#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/data/Json.h"
#include "engine/scene/References.h"

namespace engine {

class Component;
class GameObject;
class Host;

// Builds objects from scene data: a scene file's "objects" array, or one template's object.
// What is malformed (an unknown component type or field, a value of the wrong type, a
// reference to nothing) gives one log line naming the file, the object and the field; the
// rest is built. Built objects are not yet part of the scene (see Host::Spawn).
class SceneLoader : private ReadContext {
public:
    SceneLoader(Host& host, std::string file);

    // How deep children may nest in one file.
    static constexpr int kMaxDepth = 64;

    std::vector<GameObject*> BuildAll(const Json& objects);
    GameObject* BuildOne(const Json& object);
    int ErrorCount() const { return _errors; }

private:
    struct PendingComponents {
        GameObject* object;
        const Json* components;
        std::string where;
    };
    struct PendingFields {
        Component* component;
        const Json* fields;
        std::string where;
    };

    GameObject* BuildObject(const Json& j, const std::string& where);
    void ApplyObjectKeys(GameObject& o, const Json& j, const std::string& where);
    void BuildComponents(const PendingComponents& p);
    void ReadFields(const PendingFields& p);
    void Fail(const std::string& where, const std::string& what);

    ObjectRef ResolveObject(const Json& ref, std::string& error) override;
    TemplateRef ResolveTemplate(const std::string& name, std::string& error) override;
    const void* ResolveAsset(std::type_index type, const std::string& name, std::string& error) override;

    Host& _host;
    std::string _file;
    int _errors = 0;
    int _depth = 0;
    std::unordered_map<std::string, ObjectRef> _ids;
    std::vector<PendingComponents> _pendingComponents;
    std::vector<PendingFields> _pendingFields;
};

}  // namespace engine
