/*
 * Passes a new host through the install function of each game module in turn, after which scene
 * data can name the game's components. DemoSpawner is registered here directly rather than through
 * a module.
 */
#include "game/Game.h"

#include "engine/scene/Host.h"
#include "game/audio/AudioModule.h"
#include "game/demo/DemoSpawner.h"
#include "game/items/ItemsModule.h"
#include "game/persistence/PersistenceModule.h"
#include "game/player/PlayerModule.h"
#include "game/scene/SceneBehavioursModule.h"
#include "game/simulation/SimulationModule.h"
#include "game/survival/SurvivalModule.h"
#include "game/ui/UiModule.h"
#include "game/world/WorldModule.h"

namespace Sim {

void InstallGame(engine::Host& host) {
    host.GetTypes().Add<DemoSpawner>();
    InstallItems(host);
    InstallWorld(host);
    InstallSimulation(host);
    InstallPlayer(host);
    InstallSceneBehaviours(host);
    InstallPersistence(host);
    InstallUi(host);
    InstallSurvival(host);
    InstallAudio(host);
}

}  // namespace Sim
