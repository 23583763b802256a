#pragma once
#include <string>

#include "engine/scene/References.h"

namespace engine {
class GameObject;
class Host;
class UiButton;
}  // namespace engine

namespace Sim {

// A button made from the template as the last child of parent, its text set to title. The
// button component, or null when the template has none.
engine::UiButton* MakeTitledButton(engine::Host& host, const engine::TemplateRef& buttonTemplate, engine::GameObject& parent,
                                   const std::string& title);

}  // namespace Sim
