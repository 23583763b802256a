#include "game/scene/MyUtils.h"

#include "engine/scene/Host.h"

namespace Sim {

namespace {
// An object that still exists for game code: not gone, and not in its destruction steps.
engine::GameObject* Existing(const engine::ObjectRef& ref) {
    engine::GameObject* o = ref.Get();
    return o && !o->IsBeingDestroyed() ? o : nullptr;
}
}  // namespace

engine::GameObject* MyUtils::FindInChildrenIncludingInactive(const engine::GameObject& root, std::string_view name) {
    // The count is asked again before every child: a child may go while we look.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject* child = Existing(root.Children()[i]);
        if (!child) continue;
        if (child->Name() == name) return child;
        if (engine::GameObject* found = FindInChildrenIncludingInactive(*child, name)) return found;
    }
    return nullptr;
}

engine::GameObject* MyUtils::FindIncludingInactive(const engine::Host& host, std::string_view name) {
    if (host.GetSceneName().empty()) return nullptr;
    for (const engine::ObjectRef& ref : host.GetRootObjects()) {
        engine::GameObject* root = Existing(ref);
        if (!root) continue;
        if (root->Name() == name) return root;
        if (engine::GameObject* found = FindInChildrenIncludingInactive(*root, name)) return found;
    }
    return nullptr;
}

}  // namespace Sim
