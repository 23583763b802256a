#pragma once

namespace Sim {

// A marker for the authoring tools, without members; nothing in the game reads it.
struct ScreenshotResizeAttribute {};

}  // namespace Sim
