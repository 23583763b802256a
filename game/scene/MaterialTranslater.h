#pragma once
#include "engine/scene/Declaration.h"
#include "engine/render/MeshRenderer.h"

namespace Sim {

// Swings the texture of its object's surface slowly back and forth: the texture offset's x
// moves 0.1 per second of game time and turns just past 2 and -2; its y is held at 1.
class MaterialTranslater : public engine::Component {
    HOMESTEAD_COMPONENT(MaterialTranslater)
public:
    static void Declare(engine::Declaration<MaterialTranslater>& d);

    static constexpr float MaxX = 2;
    static constexpr float MinX = -2;

    // One scroll step of a physics step lasting stepSeconds.
    void Scroll(float stepSeconds);

    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    // The renderer whose first own material scrolls; none without a renderer.
    engine::ComponentRef<engine::MeshRenderer> _renderer;
    bool _isPositive = true;
};

}  // namespace Sim
