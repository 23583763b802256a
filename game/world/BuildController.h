#pragma once
#include <functional>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/scene/Declaration.h"
#include "game/items/BuildingComponent.h"

namespace engine {
class Camera;
class Input;
class MeshRenderer;
}  // namespace engine

namespace Sim {

class MapController;

// Build mode: a preview of a building follows the ground under the held primary button, green
// on a free footprint and red on an occupied one, and comes back in front of the player when
// left behind; F or a click of the secondary button places it through the map, or discards it
// when its footprint is taken. A secondary button that moves while down is the camera's drag
// and places nothing. The component's object stands at the player. Build mode places the
// building it is given and never touches the inventory.
class BuildController : public engine::Component {
    HOMESTEAD_COMPONENT(BuildController)
public:
    enum class State : std::int32_t { None = 0, FindPlace = 1, StartBuild = 2 };

    static void Declare(engine::Declaration<BuildController>& d);

    // Only the ground's colliders (layer 10) stop the pointer's ray, and only this near.
    const std::int32_t GroundLayer = 1 << 10;
    static constexpr float kMaxRayLength = 6;

    engine::ObjectRef player;  // only the way it faces is read
    engine::ComponentRef<MapController> mapController;

    void OnCreate() override;
    void OnFrame() override;

    // Starts positioning a new preview. A preview still being positioned is destroyed first,
    // so no half-placed copy stays behind untracked.
    void StartBuild(engine::AssetRef<BuildingComponent> buildingComponent);
    // The same, for a building that has a price: pay runs when the preview is confirmed on a
    // free footprint and places it only when it returns true (the item is still there to
    // take). Refused spots and cancelling (Escape) cost nothing.
    void StartBuild(engine::AssetRef<BuildingComponent> buildingComponent, std::function<bool()> pay);
    // Ends build mode without placing: the preview goes.
    void Cancel();

    State GetState() const { return _buildState; }
    engine::GameObject* Preview() const { return _currentObject.Get(); }

private:
    // A material of the preview, reached through its renderer so that it never dangles.
    struct MaterialSlot {
        engine::ComponentRef<engine::MeshRenderer> renderer;
        std::size_t index = 0;
    };

    static constexpr float kReturnDistance = 10;
    static constexpr float kAheadOfPlayer = 2;

    BuildingComponent* PlaceableOf(const MapController& map, const BuildingComponent& wanted);
    glm::vec3 SpotAheadOfPlayer() const;
    glm::vec3 PlayerFacing() const;
    glm::vec2 Size() const;
    static glm::vec3 CentreOf(const glm::vec3& startCell, const glm::vec2& size);
    // Whether the footprint from that cell would stand where the character stands.
    bool CoversPlayer(const glm::vec3& startCell) const;
    // Where the preview goes this frame and whether it is placed there; false: it stays.
    bool NextSpot(const engine::Input& input, const engine::GameObject& preview, glm::vec3& wanted, bool& confirm);
    bool SecondaryClicked(const engine::Input& input);
    // Where the held pointer meets the ground, or false.
    bool PointerOnGround(glm::vec3& point);
    void CollectMaterials(engine::GameObject& preview);
    void Tint(const engine::Color& color);
    void AdoptStageModel(const engine::GameObject& preview);

    engine::ComponentRef<engine::Camera> _rayCamera;
    State _buildState = State::None;
    engine::ObjectRef _currentObject;
    std::vector<MaterialSlot> _currentMaterials;
    BuildingComponent* _currentBuildingComponent = nullptr;
    std::function<bool()> _pay;
    bool _pressedInWorld = false;
    bool _secondaryArmed = false;  // the secondary button went down on the world and has not wandered
    glm::vec2 _secondaryFrom{0};
    engine::ObjectRef _stageModel;  // a planted tree's model whose materials are tinted too
    engine::Color _tint = engine::Color::White();  // the primary button went down on the world, not the interface
};

}  // namespace Sim

template <>
struct engine::EnumNames<Sim::BuildController::State> {
    using S = Sim::BuildController::State;
    static constexpr std::pair<S, const char*> values[] = {{S::None, "None"}, {S::FindPlace, "FindPlace"}, {S::StartBuild, "StartBuild"}};
};
