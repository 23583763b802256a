#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/sky/SkyColorKeyGroup.h"

namespace platform {

// A look of the sky: its named colour gradients ("SkyUpperColorKey", "SkyMiddleColorKey",
// "SkyLowerColorKey", "SunColorKey", "AmbientColorKey"; a profile may leave any out).
struct SkyProfile {
    std::string name;
    std::vector<SkyColorKeyGroup> groups;

    // The group with this name; null when the profile has none.
    SkyColorKeyGroup* Group(std::string_view groupName);
    const SkyColorKeyGroup* Group(std::string_view groupName) const;
};

}  // namespace platform

// Scene data: {"name": "Clear", "groups": [group, ...]}, group names unique.
template <>
struct engine::FieldCodec<platform::SkyProfile> {
    static std::string Read(const Json& j, platform::SkyProfile& out, ReadContext& ctx);
    static Json Write(const platform::SkyProfile& p);
    static void Copy(platform::SkyProfile& d, const platform::SkyProfile& s, const CopyContext&) { d = s; }
};
