#include "game/ui/HoverTip.h"

#include "engine/input/Input.h"
#include "engine/scene/Host.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace Sim {

void HoverTip::Declare(engine::Declaration<HoverTip>& d) {
    d.Field("tooltip", &HoverTip::tooltip).Field("text", &HoverTip::text);
}

void HoverTip::Give(engine::GameObject& object, engine::ComponentRef<engine::UiText> tooltip, std::string text) {
    auto* tip = object.GetComponent<HoverTip>();
    if (!tip) tip = &object.AddComponent<HoverTip>();
    tip->tooltip = std::move(tooltip);
    tip->text = std::move(text);
}

void HoverTip::Show(engine::UiText* tooltip, bool over, const std::string& text, std::string& shown) {
    if (!tooltip) return;
    const std::string now = over ? text : std::string();
    if (!now.empty()) tooltip->SetText(now);
    else if (!shown.empty() && tooltip->text == shown) tooltip->SetText("");
    shown = now;
    if (auto* plate = tooltip->Object().GetComponent<engine::UiImage>()) plate->enabled = !tooltip->text.empty();
}

// Over what shows of it: the interface must find this object (or a part of it) on top
// there, not an entry scrolled out of its window nor one under another screen.
bool HoverTip::PointedAt() const {
    const auto* rect = Object().GetComponent<engine::UiRect>();
    const glm::vec2 pointer = GetHost().GetInput().PointerPosition();
    if (!rect || !Object().ActiveInHierarchy() || !rect->GetScreenRect().Contains(pointer)) return false;
    const auto* ui = GetHost().FindSystem<engine::UiSystem>();
    for (const engine::GameObject* o = ui ? ui->WidgetAt(pointer) : nullptr; o; o = o->Parent())
        if (o == &Object()) return true;
    return false;
}

void HoverTip::OnAfterFrame() { Show(tooltip.Get(), PointedAt(), text, _shown); }

// An entry that goes while pointed at (the list is rebuilt) takes its words along.
void HoverTip::OnDestroy() { Show(tooltip.Get(), false, text, _shown); }

}  // namespace Sim
