#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

// The game's data folder and the lookups of named assets that libraries provide (the item
// database registers its definitions here, so scene data can name them).
class Assets {
public:
    explicit Assets(std::filesystem::path directory) : _directory(std::move(directory)) {}

    const std::filesystem::path& Directory() const { return _directory; }

    template <class T>
    void AddResolver(std::function<const T*(const std::string&)> resolve) {
        _resolvers[typeid(T)] = [resolve = std::move(resolve)](const std::string& name) -> const void* {
            return resolve(name);
        };
    }
    const void* Resolve(std::type_index type, const std::string& name, std::string& error) const;

private:
    std::filesystem::path _directory;
    std::unordered_map<std::type_index, std::function<const void*(const std::string&)>> _resolvers;
};

}  // namespace engine
