#include "engine/ui/UiButton.h"

#include "engine/core/Host.h"
#include "engine/ui/UiImage.h"

namespace engine {

template <>
struct EnumNames<UiButton::Look> {
    static constexpr std::pair<UiButton::Look, const char*> values[] = {
        {UiButton::Look::Normal, "Normal"}, {UiButton::Look::Pressed, "Pressed"}, {UiButton::Look::Disabled, "Disabled"}};
};

void UiButton::Declare(Declaration<UiButton>& d) {
    d.Field("interactable", &UiButton::interactable)
        .Field("onPress", &UiButton::onPress)
        .Field("normalTint", &UiButton::normalTint)
        .Field("pressedTint", &UiButton::pressedTint)
        .Field("disabledTint", &UiButton::disabledTint)
        .Field("pressedPicture", &UiButton::pressedPicture)
        .Field("disabledPicture", &UiButton::disabledPicture)
        .State("_look", [](const UiButton& b) { return FieldCodec<Look>::Write(b.CurrentLook()); })
        .Operation("Press", &UiButton::Press);
}

void UiButton::Press() {
    if (!interactable) return;
    Host& host = GetHost();
    // Copies: a listener may add or drop listeners, or change the bindings, of this button.
    const std::vector<Binding> bindings = onPress;
    const auto listeners = _listeners;
    for (const Binding& b : bindings)
        if (b) host.Guard(*this, "press", [&] { b.Invoke(); });
    for (const auto& listener : listeners) host.Guard(*this, "press", listener);
}

UiButton::Look UiButton::CurrentLook() const {
    if (!interactable) return Look::Disabled;
    return _held ? Look::Pressed : Look::Normal;
}

Color UiButton::Tint() const {
    switch (CurrentLook()) {
        case Look::Pressed: return pressedTint;
        case Look::Disabled: return disabledTint;
        case Look::Normal: break;
    }
    return normalTint;
}

const std::string& UiButton::PictureFor(const UiImage& image) const {
    const Look look = CurrentLook();
    if (look == Look::Pressed && !pressedPicture.empty()) return pressedPicture;
    if (look == Look::Disabled && !disabledPicture.empty()) return disabledPicture;
    return image.picture;
}

}  // namespace engine
