/*
 * Copies the sky's time, the needs and the wallet's coins to the screen on each frame, looking
 * every source up anew. A source the scene lacks leaves its text or bar as it was. The prompt is
 * not polled: it comes in through SetPrompt and stays until the next call.
 */
#include "game/survival/SurvivalHud.h"

#include "engine/scene/Host.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/persistence/Calendar.h"
#include "game/survival/Needs.h"
#include "game/survival/Wallet.h"
#include "platform/inventory/PlayerInventory.h"
#include "platform/sky/SkyRenderer.h"

namespace Sim {

void SurvivalHud::Declare(engine::Declaration<SurvivalHud>& d) {
    d.Field("clock", &SurvivalHud::clock)
        .Field("hungerFill", &SurvivalHud::hungerFill)
        .Field("energyFill", &SurvivalHud::energyFill)
        .Field("coins", &SurvivalHud::coins)
        .Field("prompt", &SurvivalHud::prompt)
        .Field("fade", &SurvivalHud::fade);
}

SurvivalHud* SurvivalHud::Of(const engine::Host& host) { return host.FindComponent<SurvivalHud>(); }

// "Sleep" becomes "F  Sleep"; an empty action clears the text instead of leaving a lone F.
void SurvivalHud::SetPrompt(const std::string& action) { Show(prompt, action.empty() ? "" : "F  " + action); }

void SurvivalHud::Show(const engine::ComponentRef<engine::UiText>& text, const std::string& value) {
    if (engine::UiText* t = text.Get(); t && t->text != value) t->SetText(value);
}

void SurvivalHud::Fill(const engine::ComponentRef<engine::UiRect>& fill, float need) {
    // Half of kFull puts the anchor at 0.5. The clamp keeps the bar within its track when a need
    // falls outside 0 to kFull.
    if (engine::UiRect* r = fill.Get()) r->anchorMax.x = std::clamp(need / Needs::kFull, 0.0f, 1.0f);
}

void SurvivalHud::OnFrame() {
    if (const auto* sky = platform::SkyRenderer::Current(GetHost())) Show(clock, Calendar::Text(sky->SkyTime()));
    if (const Needs* needs = Needs::Of(GetHost())) {
        Fill(hungerFill, needs->Hunger());
        Fill(energyFill, needs->Energy());
    }
    if (const Wallet* wallet = Wallet::Of(GetHost())) Show(coins, std::to_string(wallet->Coins()) + " coins");
}

}  // namespace Sim
