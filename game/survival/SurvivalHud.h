#pragma once
#include <string>

#include "engine/scene/Declaration.h"

namespace engine {
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

namespace Sim {

// The survival part of the HUD: the calendar ("Day N HH:MM"), the hunger and energy bars
// (fills whose right anchor is the need's fraction), the wallet's coins and what the F key would do
// here. Texts are set only when they change.
class SurvivalHud : public engine::Component {
    HOMESTEAD_COMPONENT(SurvivalHud)
public:
    static void Declare(engine::Declaration<SurvivalHud>& d);

    engine::ComponentRef<engine::UiText> clock;
    engine::ComponentRef<engine::UiRect> hungerFill;
    engine::ComponentRef<engine::UiRect> energyFill;
    engine::ComponentRef<engine::UiText> coins;
    engine::ComponentRef<engine::UiText> prompt;
    engine::ComponentRef<engine::UiImage> fade;  // black over the whole screen while the farmer sleeps

    // The scene's HUD, or null when the scene has none.
    static SurvivalHud* Of(const engine::Host& host);
    // What using the spot the farmer stands at would do ("Sleep"); empty: nothing.
    void SetPrompt(const std::string& action);

    void OnFrame() override;

private:
    static void Show(const engine::ComponentRef<engine::UiText>& text, const std::string& value);
    static void Fill(const engine::ComponentRef<engine::UiRect>& fill, float need);
};

}  // namespace Sim
