/*
 * Builds one JSON value from the host's settings, time and objects. DumpState walks the object
 * tree with its own stack instead of recursion and hands each object to DumpObject, which writes
 * the object's keys and then its components. A reference that resolves to nothing is skipped.
 */
#include "engine/scene/StateDump.h"

#include <cmath>

#include "engine/scene/Host.h"
#include "engine/scene/ObjectKeys.h"
#include "engine/settings/Settings.h"

namespace engine {

namespace {
Json DumpObject(const GameObject& o) {
    Json out = Json::object();
    // Keys without a dump function are left out.
    for (const ObjectKey& key : ObjectKeys())
        if (key.dump) out[key.name] = key.dump(o);
    Json components = Json::array();
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        const Component& c = o.ComponentAt(i);
        Json fields = Json::object();
        for (const FieldInfo& f : c.Type().fields) fields[f.name] = f.write(c);
        components.push_back(Json{{"type", c.Type().name}, {"fields", std::move(fields)}});
    }
    out["components"] = std::move(components);
    return out;
}
}  // namespace

Json DumpState(Host& host) {
    Json settings = Json::object();
    // Sorted by key, so the order in which settings were first stored doesn't show.
    for (const auto& [key, value] : host.GetSettings().Sorted()) settings[key] = value;
    Json objects = Json::array();
    std::vector<const GameObject*> stack;
    const auto& roots = host.GetRootObjects();
    // Pushed in reverse because the stack pops the last first: roots A, B go in as B, A, so A and
    // its whole subtree come out before B.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (const GameObject* o = it->Get()) stack.push_back(o);
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        objects.push_back(DumpObject(*o));
        for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it)
            if (const GameObject* c = it->Get()) stack.push_back(c);
    }
    const Time& t = host.GetTime();
    return Json{{"scene", host.GetSceneName()},
                {"frame", t.frameCount},
                // Rounded to microseconds: the sum of float frame times carries noise below that.
                {"time", std::round(t.time * 1e6) / 1e6},
                {"settings", std::move(settings)},
                {"objects", std::move(objects)}};
}

}  // namespace engine
