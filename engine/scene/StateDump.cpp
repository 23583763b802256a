#include "engine/scene/StateDump.h"

#include <cmath>

#include "engine/scene/Host.h"
#include "engine/settings/Settings.h"

namespace engine {

namespace {
Json DumpObject(const GameObject& o) {
    const glm::vec3 p = o.Position();
    const glm::quat r = o.Rotation();
    const glm::vec3 s = o.LocalScale();
    const GameObject* parent = o.Parent();
    Json components = Json::array();
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        const Component& c = o.ComponentAt(i);
        Json fields = Json::object();
        for (const FieldInfo& f : c.Type().fields) fields[f.name] = f.write(c);
        components.push_back(Json{{"type", c.Type().name}, {"fields", std::move(fields)}});
    }
    return Json{{"id", o.Serial()},
                {"name", o.Name()},
                {"tag", o.Tag()},
                {"layer", o.Layer()},
                {"active", o.ActiveInHierarchy()},
                {"parent", parent ? Json(parent->Serial()) : Json(nullptr)},
                {"position", {p.x, p.y, p.z}},
                {"rotation", {r.x, r.y, r.z, r.w}},
                {"scale", {s.x, s.y, s.z}},
                {"components", std::move(components)}};
}
}  // namespace

Json DumpState(Host& host) {
    Json settings = Json::object();
    for (const auto& [key, value] : host.GetSettings().Sorted()) settings[key] = value;
    Json objects = Json::array();
    std::vector<const GameObject*> stack;
    const auto& roots = host.GetRootObjects();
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
