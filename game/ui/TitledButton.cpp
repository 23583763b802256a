/*
 * Instantiates a template under a parent and sets the title on the new object's own UiText, if it
 * has one.
 */
#include "game/ui/TitledButton.h"

#include "engine/scene/Host.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

namespace Sim {

engine::UiButton* MakeTitledButton(engine::Host& host, const engine::TemplateRef& buttonTemplate, engine::GameObject& parent,
                                   const std::string& title) {
    engine::GameObject* button = host.Instantiate(buttonTemplate, {0, 0, 0}, {1, 0, 0, 0}, &parent);
    if (!button) return nullptr;
    if (auto* text = button->GetComponent<engine::UiText>()) text->SetText(title);
    // When this is null the new object still exists under the parent.
    return button->GetComponent<engine::UiButton>();
}

}  // namespace Sim
