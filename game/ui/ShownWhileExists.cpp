#include "game/ui/ShownWhileExists.h"

#include "engine/scene/GameObject.h"

namespace Sim {

void ShownWhileExists::Declare(engine::Declaration<ShownWhileExists>& d) { d.Field("target", &ShownWhileExists::target); }

// Checked after the frame's steps and before drawing, and objects go at the end of a frame,
// so the button is never drawn without its object. Once hidden it stays hidden: the object
// it stood for does not come back.
void ShownWhileExists::OnAfterFrame() {
    if (!target.Get()) Object().SetActive(false);
}

}  // namespace Sim
