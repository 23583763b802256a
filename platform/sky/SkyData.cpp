/*
 * Checks that a JSON value is an object and reports its first member outside the allowed list;
 * absent members pass, and an empty text means success.
 */
#include "platform/sky/SkyData.h"

namespace platform {

std::string ReadMembers(const engine::Json& j, std::initializer_list<std::string_view> allowed) {
    if (!j.is_object()) return "expected an object, got " + engine::JsonKind(j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (std::string_view a : allowed) known = known || it.key() == a;
        if (!known) return "unknown member \"" + it.key() + "\"";
    }
    return {};
}

}  // namespace platform
