#include "engine/ui/UiModule.h"

#include <memory>

#include "engine/scene/Host.h"
#include "engine/input/Input.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTouchLayout.h"

namespace engine {

void InstallUi(Host& host) {
    host.GetTypes().Add<UiCanvas>();
    host.GetTypes().Add<UiRect>();
    host.GetTypes().Add<UiImage>();
    host.GetTypes().Add<UiButton>();
    host.GetTypes().Add<UiText>();
    host.GetTypes().Add<UiMask>();
    host.GetTypes().Add<UiTouchLayout>();
    UiSystem& ui = host.AddSystem(std::make_unique<UiSystem>(host));
    // Asked when game code wants to know, not sampled at the start of the frame: the input
    // sources are systems too, and some of them feed the pointer after this one's turn.
    host.GetInput().SetInterfaceTest([&ui](glm::vec2 point) { return ui.IsOverInterface(point); });
    host.GetInput().SetTextFinder(
        [&ui](std::string_view text, std::string_view within) { return ui.ControlShowing(text, within); });
}

}  // namespace engine
