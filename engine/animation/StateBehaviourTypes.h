#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/animation/StateBehaviour.h"

namespace engine {

// The state behaviour types that animation files may name; filled when the layers install.
class StateBehaviourTypes {
public:
    template <class T>
    void Add(std::string name) {
        _factories[std::move(name)] = [] { return std::make_unique<T>(); };
    }
    // A new behaviour of the named type, or null for a name nobody registered.
    std::unique_ptr<StateBehaviour> Create(std::string_view name) const {
        auto it = _factories.find(std::string(name));
        return it == _factories.end() ? nullptr : it->second();
    }

private:
    std::unordered_map<std::string, std::function<std::unique_ptr<StateBehaviour>()>> _factories;
};

}  // namespace engine
