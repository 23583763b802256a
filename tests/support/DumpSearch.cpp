/*
 * Searches a state dump depth first, a parent before its children, and returns copies, with JSON
 * null for not found.
 */
#include "support/DumpSearch.h"

namespace test {

engine::Json DumpObject(const engine::Json& node, const std::string& name) {
    // A name alone is not enough: without a components key the search goes on inside the node.
    if (node.is_object() && node.value("name", "") == name && node.contains("components")) return node;
    if (node.is_object() || node.is_array())
        for (const auto& [key, child] : node.items())
            if (engine::Json found = DumpObject(child, name); !found.is_null()) return found;
    return nullptr;
}

engine::Json DumpFields(const engine::Json& dump, const std::string& object, const std::string& type) {
    const engine::Json found = DumpObject(dump, object);
    if (found.is_null()) return nullptr;
    for (const engine::Json& c : found["components"])
        if (c.value("type", "") == type) return c["fields"];
    return nullptr;
}

}  // namespace test
