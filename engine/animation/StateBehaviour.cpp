/*
 * Helps state behaviours read their fields from JSON, with a check that refuses unknown field
 * names and a shared read context that answers every lookup of an object, template or asset with
 * an error.
 */
#include "engine/animation/StateBehaviour.h"

namespace engine {

std::string StateBehaviour::OnlyKeys(const Json& fields, std::initializer_list<const char*> known) {
    // An empty result means success; ReadState puts the place in front of the text a behaviour's
    // Read returns.
    if (!fields.is_object()) return "\"fields\" must be an object, got " + JsonKind(fields);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) return "unknown field \"" + it.key() + "\"";
    }
    return {};
}

namespace detail {
// Behaviour fields are plain values: no objects, templates or assets to resolve.
ReadContext& NoReferences() {
    struct None : ReadContext {
        ObjectRef ResolveObject(const Json&, std::string& error) override {
            error = "no object references here";
            return {};
        }
        TemplateRef ResolveTemplate(const std::string&, std::string& error) override {
            error = "no template references here";
            return {};
        }
        const void* ResolveAsset(std::type_index, const std::string&, std::string& error) override {
            error = "no asset references here";
            return nullptr;
        }
    };
    // The overrides keep nothing between calls, so one instance serves every caller.
    static None none;
    return none;
}
}  // namespace detail

}  // namespace engine
