#pragma once
#include <string>

#include "engine/scene/Declaration.h"

namespace engine {
class UiText;
}

namespace Sim {

// A line of help for an interface object while the pointer rests on it: `text` goes into
// `tooltip`, a text the objects of a screen share, and leaves it when the pointer does
// (unless another object has written it since). A plate (an image) on the tooltip's object
// shows only while it says something. Screens that make their entries at run time set both.
class HoverTip : public engine::Component {
    HOMESTEAD_COMPONENT(HoverTip)
public:
    static void Declare(engine::Declaration<HoverTip>& d);

    engine::ComponentRef<engine::UiText> tooltip;
    std::string text;

    // Gives the object a tip (a HoverTip of its own, made when it has none).
    static void Give(engine::GameObject& object, engine::ComponentRef<engine::UiText> tooltip, std::string text);
    // Writes text into the tooltip while over is true; shown keeps what this one wrote last.
    static void Show(engine::UiText* tooltip, bool over, const std::string& text, std::string& shown);

    void OnAfterFrame() override;
    void OnDestroy() override;

private:
    bool PointedAt() const;

    std::string _shown;
};

}  // namespace Sim
