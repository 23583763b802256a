#pragma once
#include <string>

#include "engine/animation/StateBehaviour.h"

namespace Sim {

// Put on a state of the character's state machine: entering the state clears one bool.
class AnimationSetBool : public engine::StateBehaviour {
public:
    std::string m_boolName;

    std::string Read(const engine::Json& fields) override;
    void OnStateEnter(engine::Animator& animator) override;
};

}  // namespace Sim
