/*
 * Round-trips one string through the save system in a routine started at scene start; the load is
 * requested only after the save has been awaited.
 */
#include "game/persistence/ExampleSaveSystem.h"

#include <string>

#include "engine/scene/Host.h"
#include "platform/save/SaveSystem.h"

namespace Sim {

void ExampleSaveSystem::OnStart() { StartRoutine(SaveAndLoad()); }

engine::Routine ExampleSaveSystem::SaveAndLoad() {
    auto& saves = platform::SaveSystem::Of(GetHost());
    co_await saves.Save("save.json", std::string("3"));
    const std::string text = co_await saves.Load<std::string>("save.json");
    GetLog().Line(text);
}

}  // namespace Sim
