#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/data/Json.h"
#include "platform/inventory/DefinitionReader.h"

namespace engine {
class Host;
}

namespace platform {

// The kinds of definition a database file may hold, by the name its entries give in "kind".
// The platform registers "Item" (a plain ItemDefinition); a game registers its own kinds, so
// the platform never needs to know the game's types.
class DefinitionKinds {
public:
    // Makes the reader of one kind for one file; the whole file is passed, for kinds that keep
    // shared parts (component assets) in sections of their own.
    using Maker = std::function<std::unique_ptr<DefinitionReader>(const engine::Json& file, engine::Host& host)>;

    void Register(std::string kind, Maker maker) { _makers[std::move(kind)] = std::move(maker); }
    const Maker* Find(std::string_view kind) const {
        auto it = _makers.find(std::string(kind));
        return it == _makers.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, Maker> _makers;
};

}  // namespace platform
