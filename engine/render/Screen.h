#pragma once
#include "engine/scene/Host.h"
#include "engine/scene/System.h"

namespace engine {

// The size of the drawing surface in pixels. The frontend sets it from its window; headless
// runs and tests keep the default or set their own. Pixel (0, 0) is the bottom-left corner,
// y grows upwards, as for the pointer.
class Screen : public System {
public:
    static Screen* Of(const Host& host) { return host.FindSystem<Screen>(); }

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Sizes below one pixel are taken as one, so the aspect stays finite.
    void SetSize(int width, int height);

private:
    int _width = 1280;
    int _height = 720;
};

}  // namespace engine
