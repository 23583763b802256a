#pragma once
#include "engine/scene/Declaration.h"

namespace Sim {

// Shows the character selection screen on the first run and records the choice.
class UIManager : public engine::Component {
    HOMESTEAD_COMPONENT(UIManager)
public:
    static void Declare(engine::Declaration<UIManager>& d);

    engine::ObjectRef uiGDPR;               // the consent panel; kept for the scene's layout
    engine::ObjectRef uiCharacterSelector;  // inactive until shown

    void OnCreate() override;
    void OnStart() override;

    // Bound to the selection screen's confirm control. Stores the choice only: hiding the
    // screen is the scene's business, and there is one character, so its id is always 1.
    void ApplyCharacter();

private:
    void LoadData();

    bool _characterSelected = false;
};

}  // namespace Sim
