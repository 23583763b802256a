#include "app/render/SceneCollector.h"

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Color.h"
#include "engine/core/Host.h"

namespace app {

namespace {
glm::mat4 WorldMatrix(const engine::GameObject& o) {
    return glm::translate(glm::mat4(1.0f), o.Position()) * glm::mat4_cast(o.Rotation()) *
           glm::scale(glm::mat4(1.0f), o.LossyScale());
}
}  // namespace

void SceneCollector::Collect(engine::Host& host, FrameScene& out) {
    out.Clear();
    if (engine::GameObject* camera = host.Find("Main Camera")) {
        out.camera.position = camera->Position();
        out.camera.rotation = camera->Rotation();
    }
    for (const engine::ObjectRef& root : host.RootObjects())
        if (const engine::GameObject* o = root.Get()) Visit(*o, out);
}

// Until scene data names meshes and materials, every active object but the camera shows as
// a box of its own size, in a colour of its own from its name.
void SceneCollector::Visit(const engine::GameObject& o, FrameScene& out) {
    if (!o.ActiveInHierarchy()) return;
    if (o.Name() != "Main Camera") {
        DrawItem item;
        item.mesh = Primitive::Cube;
        item.model = WorldMatrix(o);
        const float hue = float(std::hash<std::string>{}(o.Name()) % 1000) / 1000.0f;
        const engine::Color c = engine::HsvToRgb(hue, 0.45f, 0.8f);
        item.color = {c.r, c.g, c.b, 1};
        out.items.push_back(item);
    }
    for (const engine::ObjectRef& child : o.Children())
        if (const engine::GameObject* c = child.Get()) Visit(*c, out);
}

}  // namespace app
