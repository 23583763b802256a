#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/scene/FieldCodec.h"

namespace platform {

// Helpers for reading the sky's nested scene data: objects with a fixed set of members.

// An error text when j is not an object or has a member outside allowed.
std::string ReadMembers(const engine::Json& j, std::initializer_list<std::string_view> allowed);

// Reads member name of j into out when present; the error names the member.
template <class T>
std::string ReadMember(const engine::Json& j, const char* name, T& out, engine::ReadContext& ctx) {
    auto it = j.find(name);
    if (it == j.end()) return {};
    if (auto e = engine::FieldCodec<T>::Read(*it, out, ctx); !e.empty()) return std::string(name) + ": " + e;
    return {};
}

}  // namespace platform
