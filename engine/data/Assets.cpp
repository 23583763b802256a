/*
 * Looks up a named asset through the resolver registered for its type; a missing resolver and an
 * unknown name give different errors.
 */
#include "engine/data/Assets.h"

namespace engine {

const void* Assets::Resolve(std::type_index type, const std::string& name, std::string& error) const {
    auto it = _resolvers.find(type);
    if (it == _resolvers.end()) {
        error = std::string("no assets of this kind (") + type.name() + ")";
        return nullptr;
    }
    const void* asset = it->second(name);
    if (!asset) error = "no asset \"" + name + "\"";
    return asset;
}

}  // namespace engine
