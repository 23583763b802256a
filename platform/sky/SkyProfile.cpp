/*
 * Finds colour groups by name and converts sky profiles to and from JSON. A failed read leaves the
 * output profile unchanged.
 */
#include "platform/sky/SkyProfile.h"

#include "platform/sky/SkyData.h"

namespace platform {

// The result points into the groups vector, so adding or removing groups can leave it dangling.
SkyColorKeyGroup* SkyProfile::Group(std::string_view groupName) {
    for (auto& g : groups)
        if (g.name == groupName) return &g;
    return nullptr;
}

const SkyColorKeyGroup* SkyProfile::Group(std::string_view groupName) const {
    // The search must stay free of writes, because const profiles go through it too.
    return const_cast<SkyProfile*>(this)->Group(groupName);
}

}  // namespace platform

namespace engine {

std::string FieldCodec<platform::SkyProfile>::Read(const Json& j, platform::SkyProfile& out, ReadContext& ctx) {
    platform::SkyProfile profile;
    if (auto e = platform::ReadMembers(j, {"name", "groups"}); !e.empty()) return e;
    if (auto e = platform::ReadMember(j, "name", profile.name, ctx); !e.empty()) return e;
    if (profile.name.empty()) return "name: a sky profile needs a name";
    if (auto e = platform::ReadMember(j, "groups", profile.groups, ctx); !e.empty()) return e;
    // Group returns the first match, so a second group of the same name could not be reached by
    // name. The error gives the index of the later one.
    for (std::size_t i = 0; i < profile.groups.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (profile.groups[k].name == profile.groups[i].name)
                return "groups[" + std::to_string(i) + "]: a second group named \"" + profile.groups[i].name + "\"";
    out = std::move(profile);
    return {};
}

Json FieldCodec<platform::SkyProfile>::Write(const platform::SkyProfile& p) {
    return Json{{"name", p.name}, {"groups", FieldCodec<std::vector<platform::SkyColorKeyGroup>>::Write(p.groups)}};
}

}  // namespace engine
