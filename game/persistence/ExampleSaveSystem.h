#pragma once
#include "engine/core/Routine.h"
#include "engine/scene/Declaration.h"

namespace Sim {

// A self-contained sample of the save system: at scene start it saves the text "3" under
// "save.json", loads it back and logs what it read.
class ExampleSaveSystem : public engine::Component {
    HOMESTEAD_COMPONENT(ExampleSaveSystem)
public:
    static void Declare(engine::Declaration<ExampleSaveSystem>&) {}

    void OnStart() override;

private:
    engine::Routine SaveAndLoad();
};

}  // namespace Sim
