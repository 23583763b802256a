#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Declaration.h"

namespace engine {

// The component types that scene data may name. Filled by the application at start-up,
// layer by layer (engine, platform, game), before any scene loads.
class ComponentRegistry {
public:
    template <class T>
    void Add() {
        Add(T::StaticType());
    }
    void Add(const TypeInfo& type) {
        if (_byName.emplace(type.name, &type).second) _types.push_back(&type);
    }
    const TypeInfo* Find(std::string_view name) const {
        auto it = _byName.find(std::string(name));
        return it == _byName.end() ? nullptr : it->second;
    }
    const std::vector<const TypeInfo*>& All() const { return _types; }

private:
    std::unordered_map<std::string, const TypeInfo*> _byName;
    std::vector<const TypeInfo*> _types;
};

}  // namespace engine
