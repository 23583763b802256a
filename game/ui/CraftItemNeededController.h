#pragma once
#include "engine/scene/Declaration.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace Sim {

class SimItemDefinition;

// One ingredient line of the crafting screen: icon, name, and held / needed.
class CraftItemNeededController : public engine::Component {
    HOMESTEAD_COMPONENT(CraftItemNeededController)
public:
    static void Declare(engine::Declaration<CraftItemNeededController>& d);

    engine::ComponentRef<engine::UiText> title;
    engine::ComponentRef<engine::UiText> count;
    engine::ComponentRef<engine::UiImage> icon;

    void LoadFromSimItem(const SimItemDefinition& simItemDefinition, int haveCount, int neededCount);
    // A recipe entry that says no number needed: shown as "held / ?".
    void LoadWithoutCount(const SimItemDefinition& simItemDefinition, int haveCount);

private:
    void Show(const SimItemDefinition& simItemDefinition, const std::string& countText);
};

}  // namespace Sim
