#pragma once
#include <string>

#include "engine/scene/System.h"

namespace engine {

class Host;

// Writes what a bug report needs (the session's replay and the log) into one file. The
// application supplies it where it records the session; the game asks for it by this type.
class ProblemReporter : public System {
public:
    // A line for the player: where the report went, or why none could be written.
    virtual std::string WriteReport(Host& host) = 0;
};

}  // namespace engine
