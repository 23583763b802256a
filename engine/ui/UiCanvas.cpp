#include "engine/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Host.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiCanvas::Declare(Declaration<UiCanvas>& d) {
    d.Field("referenceSize", &UiCanvas::referenceSize)
        .Field("matchHeight", &UiCanvas::matchHeight)
        .Field("touchControlSize", &UiCanvas::touchControlSize);
}

void UiCanvas::OnCreate() {
    if (auto* ui = GetHost().FindSystem<UiSystem>()) ui->AddCanvas(Object().Ref());
}

void UiCanvas::OnDestroy() {
    if (auto* ui = GetHost().FindSystem<UiSystem>()) ui->RemoveCanvas(Object());
}

float UiCanvas::ScaleFor(glm::vec2 screen) const {
    const float screenScale = ScreenScaleFor(screen);
    if (touchControlSize <= 0 || _touchControlPixels <= 0) return screenScale;
    return std::max(screenScale, _touchControlPixels / touchControlSize);
}

float UiCanvas::ScreenScaleFor(glm::vec2 screen) const {
    if (referenceSize.x <= 0 || referenceSize.y <= 0 || screen.x <= 0 || screen.y <= 0) return _interfaceScale;
    // Blending the logarithms keeps the scale between the two ratios in the way the eye
    // judges sizes: halfway between x0.5 and x2 is x1, not x1.25.
    const float match = std::clamp(matchHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(screen.x / referenceSize.x);
    const float byHeight = std::log2(screen.y / referenceSize.y);
    return _interfaceScale * std::exp2(byWidth + (byHeight - byWidth) * match);
}

}  // namespace engine
