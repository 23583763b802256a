/*
 * Runs a button's press and works out how the button looks now. The look is not stored:
 * CurrentLook derives it from `interactable` and the held flag on each call, and both the tint and
 * the picture go through it, so they cannot disagree. Press runs each callback through the host's
 * Guard, scene bindings before code listeners.
 */
#include "engine/ui/UiButton.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Host.h"
#include "engine/scene/Template.h"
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
        .Field("pressSound", &UiButton::pressSound)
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
    if (auto* audio = AudioSystem::Of(host)) audio->Play(pressSound);
    // Copies: a listener may add or drop listeners, or change the bindings, of this button.
    const std::vector<Binding> bindings = onPress;
    const auto listeners = _listeners;
    // Unset bindings are skipped here, so an empty entry in the scene data does no harm.
    for (const Binding& b : bindings)
        if (b) host.Guard(*this, "press", [&] { b.Invoke(); });
    for (const auto& listener : listeners) host.Guard(*this, "press", listener);
}

UiButton::Look UiButton::CurrentLook() const {
    // Checked before the held flag, so a button switched off under the pointer shows its disabled
    // look at once.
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

std::string_view UiButton::PictureFor(const UiImage& image) const {
    const Look look = CurrentLook();
    const std::string* swap = look == Look::Pressed ? &pressedPicture : look == Look::Disabled ? &disabledPicture : nullptr;
    if (!swap || swap->empty()) return image.PictureToDraw();
    // An invalid swap name gives an empty view, not the image's own picture. The view points into
    // this button's string, so changing that string invalidates it.
    return TemplateLibrary::IsValidName(*swap) ? std::string_view(*swap) : std::string_view();
}

}  // namespace engine
