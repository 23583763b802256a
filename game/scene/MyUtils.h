#pragma once
#include <string_view>

namespace engine {
class GameObject;
class Host;
}  // namespace engine

namespace Sim {

// Finding objects by name where the host's own search does not look: among inactive objects
// and their descendants too. Names compare exactly, letter case included.
class MyUtils {
public:
    // The first descendant of root named name, depth first in pre-order (a child before its
    // own descendants, children in order); root itself is not compared. Null for none.
    static engine::GameObject* FindInChildrenIncludingInactive(const engine::GameObject& root, std::string_view name);
    // The first object of the running scene named name, roots in order, each root before its
    // descendants. Null for none, and when no scene is loaded.
    static engine::GameObject* FindIncludingInactive(const engine::Host& host, std::string_view name);
};

}  // namespace Sim
