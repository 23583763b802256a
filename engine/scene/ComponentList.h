#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/SlabAllocator.h"

namespace engine {

class Component;

// The components of one object, in the order they were added. Most objects of a world carry
// one component or none, so the first is held in place and only further ones take a list on
// the heap.
class ComponentList {
public:
    std::size_t Size() const { return _first ? 1 + _rest.size() : 0; }
    Component& At(std::size_t i) const { return i == 0 ? *_first : *_rest[i - 1]; }
    void Add(std::unique_ptr<Component> component) {
        if (!_first) _first = std::move(component);
        else _rest.push_back(std::move(component));
    }

private:
    // Declared in this order so that the first component goes first, as in a list.
    std::vector<std::unique_ptr<Component>, SlabAllocator<std::unique_ptr<Component>>> _rest;
    std::unique_ptr<Component> _first;
};

}  // namespace engine
