/*
 * Reads the bool's name from the state's fields and clears that bool on entry. Read returns an
 * error text, or an empty string on success.
 */
#include "game/player/AnimationSetBool.h"

#include "engine/animation/Animator.h"

namespace Sim {

std::string AnimationSetBool::Read(const engine::Json& fields) {
    if (auto e = OnlyKeys(fields, {"m_boolName"}); !e.empty()) return e;
    if (auto e = ReadField(fields, "m_boolName", m_boolName); !e.empty()) return e;
    if (m_boolName.empty()) return "m_boolName must name a bool parameter";
    return {};
}

void AnimationSetBool::OnStateEnter(engine::Animator& animator) { animator.SetBool(m_boolName, false); }

}  // namespace Sim
