/*
 * Exposes the mask's switch to scene data; UiSystem does the clipping.
 */
#include "engine/ui/UiMask.h"

namespace engine {

void UiMask::Declare(Declaration<UiMask>& d) { d.Field("enabled", &UiMask::enabled); }

}  // namespace engine
