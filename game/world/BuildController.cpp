#include "game/world/BuildController.h"

#include <glm/geometric.hpp>

#include "engine/scene/Host.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/Sounds.h"
#include "game/ui/MessageFeed.h"
#include "game/player/PlayerController.h"
#include "game/simulation/TreeGrowth.h"
#include "game/world/MapController.h"

namespace Sim {

void BuildController::Declare(engine::Declaration<BuildController>& d) {
    d.Field("player", &BuildController::player)
        .Field("mapController", &BuildController::mapController)
        .State("_buildState", &BuildController::_buildState)
        .State("_currentObject", &BuildController::_currentObject)
        .State("_currentBuildingComponent",
               [](const BuildController& b) {
                   return b._currentBuildingComponent ? engine::Json(b._currentBuildingComponent->name) : engine::Json(nullptr);
               })
        .Operation("StartBuild", static_cast<void (BuildController::*)(engine::AssetRef<BuildingComponent>)>(
                                     &BuildController::StartBuild))
        .Operation("Cancel", &BuildController::Cancel);
}

void BuildController::OnCreate() {
    if (engine::Camera* camera = engine::Camera::Main(GetHost())) _rayCamera = engine::RefTo(*camera);
}

// A building is never put up on the farmer: its collider would fling the character out of it.
bool BuildController::CoversPlayer(const glm::vec3& startCell) const {
    const engine::GameObject* root = player.Get();
    if (!root) return false;
    constexpr float kReachOfBody = 0.45f;  // the character's radius and a little
    const glm::vec3 p = root->Position();
    const glm::vec2 size = Size();
    return p.x > startCell.x - kReachOfBody && p.x < startCell.x + size.x + kReachOfBody &&
           p.z > startCell.z - kReachOfBody && p.z < startCell.z + size.y + kReachOfBody;
}

glm::vec3 BuildController::SpotAheadOfPlayer() const { return Object().Position() + PlayerFacing() * kAheadOfPlayer; }

// The player controller turns its model, never the root it moves, so the way the character
// faces is the model's forward; a player without a controller faces its own forward.
glm::vec3 BuildController::PlayerFacing() const {
    const engine::GameObject& root = engine::Require(player, "player");
    if (const auto* controller = root.GetComponent<PlayerController>())
        if (const engine::GameObject* model = controller->playerModel.Get()) return model->Forward();
    return root.Forward();
}

glm::vec2 BuildController::Size() const { return _currentBuildingComponent->size; }

glm::vec3 BuildController::CentreOf(const glm::vec3& startCell, const glm::vec2& size) {
    return startCell + glm::vec3(size.x * 0.5f, 0, size.y * 0.5f);
}

// The map saves a placed object by its number, so only objects of the map's own list can
// be built; the map's entry is the one it numbers.
BuildingComponent* BuildController::PlaceableOf(const MapController& map, const BuildingComponent& wanted) {
    for (BuildingComponent* b : map.BuildingComponents())
        if (b == &wanted) return b;
    GetLog().Line(GetHost().Describe(*this) + ": StartBuild: \"" + wanted.name +
                  "\" is not a placeable object of the map; nothing to build");
    return nullptr;
}

void BuildController::StartBuild(engine::AssetRef<BuildingComponent> buildingComponent) {
    StartBuild(std::move(buildingComponent), nullptr);
}

void BuildController::Cancel() {
    if (_buildState != State::FindPlace) return;
    if (engine::GameObject* preview = _currentObject.Get()) GetHost().Destroy(*preview);
    _buildState = State::None;
    _pay = nullptr;
}

void BuildController::StartBuild(engine::AssetRef<BuildingComponent> buildingComponent, std::function<bool()> pay) {
    if (!buildingComponent) throw engine::MissingReference("buildingComponent");
    if (!buildingComponent->model) throw engine::MissingReference("buildingComponent.model");
    MapController& map = engine::Require(mapController, "mapController");
    BuildingComponent* building = PlaceableOf(map, *buildingComponent.Get());
    if (!building) return;
    if (_buildState == State::FindPlace)
        if (engine::GameObject* earlier = _currentObject.Get()) GetHost().Destroy(*earlier);
    _currentBuildingComponent = building;
    _pay = std::move(pay);
    _pressedInWorld = false;  // a press from before build mode is no placing press
    _secondaryArmed = false;
    bool isFree = false;
    const glm::vec3 start = map.FindFreePlace(SpotAheadOfPlayer(), Size(), isFree);
    isFree = isFree && !CoversPlayer(start);
    engine::GameObject* preview = GetHost().Instantiate(buildingComponent->model, CentreOf(start, Size()));
    _currentObject = preview->Ref();
    CollectMaterials(*preview);
    Tint(isFree ? engine::Color::Green() : engine::Color::Red());
    _buildState = State::FindPlace;
}

void BuildController::CollectMaterials(engine::GameObject& preview) {
    _currentMaterials.clear();
    _stageModel = {};
    std::vector<engine::MeshRenderer*> renderers;
    preview.GetComponentsInChildren(renderers);
    for (engine::MeshRenderer* renderer : renderers)
        for (std::size_t i = 0; i < renderer->materials.size(); ++i)
            _currentMaterials.push_back({engine::RefTo(*renderer), i});
}

// A planted tree shows itself through a stage model it makes when it starts, beside it: that
// model takes the preview's tint too, from the frame it appears.
void BuildController::AdoptStageModel(const engine::GameObject& preview) {
    const auto* tree = preview.GetComponent<TreeGrowth>();
    engine::GameObject* model = tree ? tree->StageModel() : nullptr;
    if (!model || model->Ref() == _stageModel) return;
    _stageModel = model->Ref();
    std::vector<engine::MeshRenderer*> renderers;
    model->GetComponentsInChildren(renderers);
    for (engine::MeshRenderer* renderer : renderers)
        for (std::size_t i = 0; i < renderer->materials.size(); ++i) _currentMaterials.push_back({engine::RefTo(*renderer), i});
    Tint(_tint);
}

void BuildController::Tint(const engine::Color& color) {
    _tint = color;
    for (const MaterialSlot& slot : _currentMaterials)
        if (engine::MeshRenderer* renderer = slot.renderer.Get(); renderer && slot.index < renderer->materials.size())
            renderer->materials[slot.index].color = color;
}

bool BuildController::PointerOnGround(glm::vec3& point) {
    if (!_rayCamera) OnCreate();
    engine::Camera& camera = engine::Require(_rayCamera, "_rayCamera");
    auto* physics = GetHost().FindSystem<engine::PhysicsWorld>();
    if (!physics) return false;
    const engine::Ray ray = camera.ScreenPointToRay(GetHost().GetInput().PointerPosition());
    engine::RaycastHit hit;
    if (!physics->Raycast(ray.origin, ray.direction, kMaxRayLength, std::uint32_t(GroundLayer), &hit)) return false;
    point = hit.point;
    return true;
}

// The secondary button places with a click: let go near where it went down on the world. Moved
// farther, it was the camera's drag (a turn around the farmer) and places nothing.
bool BuildController::SecondaryClicked(const engine::Input& input) {
    constexpr float kClickSlop = 8;  // pixels the pointer may wander during a click
    const glm::vec2 pointer = input.PointerPosition();
    if (input.GetPointerButtonDown(1)) {
        _secondaryArmed = !input.PointerOverInterface() && !input.GetPointerButton(0);
        _secondaryFrom = pointer;
    }
    if (input.GetPointerButton(1)) {
        if (glm::distance(pointer, _secondaryFrom) > kClickSlop) _secondaryArmed = false;
        return false;
    }
    const bool clicked = _secondaryArmed;
    _secondaryArmed = false;
    return clicked;
}

// The primary button held on the ground brings the preview under the pointer, which it
// follows while held; a click of the secondary button, or F (the keyboard's and the touch
// screen's Use), places it where it stands. The held primary button wins over both. Presses
// that began on the interface (the build menu's own button) never reach the ground.
bool BuildController::NextSpot(const engine::Input& input, const engine::GameObject& preview, glm::vec3& wanted,
                               bool& confirm) {
    if (input.GetPointerButtonDown(0)) _pressedInWorld = !input.PointerOverInterface();
    if (input.GetPointerButton(0))
        return _pressedInWorld && !input.PointerOverInterface() && PointerOnGround(wanted);
    _pressedInWorld = false;
    confirm = SecondaryClicked(input) || input.GetKeyDown(engine::Key::F);
    if (confirm) {
        wanted = preview.Position();
        return true;
    }
    // Without input the preview stays put: one distance, no footprint test.
    if (glm::distance(preview.Position(), Object().Position()) <= kReturnDistance) return false;
    wanted = SpotAheadOfPlayer();
    return true;
}

void BuildController::OnFrame() {
    if (_buildState != State::FindPlace) return;
    // A preview that something else destroyed leaves nothing to place.
    engine::GameObject* previewObject = _currentObject.Get();
    if (!previewObject) {
        _buildState = State::None;
        return;
    }
    engine::GameObject& preview = *previewObject;
    AdoptStageModel(preview);
    const engine::Input& input = GetHost().GetInput();
    if (input.GetKeyDown(engine::Key::Escape)) {
        GetHost().GetInput().ConsumeKey(engine::Key::Escape);
        Cancel();
        return;
    }
    glm::vec3 wanted{0};
    bool confirm = false;
    if (!NextSpot(input, preview, wanted, confirm)) return;
    MapController& map = engine::Require(mapController, "mapController");
    bool isFree = false;
    const glm::vec3 start = map.FindFreePlace(wanted, Size(), isFree);
    isFree = isFree && !CoversPlayer(start);
    Tint(isFree ? engine::Color::Green() : engine::Color::Red());
    const glm::vec3 centre = CentreOf(start, Size());
    preview.SetPosition(centre);
    // A planted tree shows itself through a stage model beside it, which must come along.
    if (const auto* tree = preview.GetComponent<TreeGrowth>())
        if (engine::GameObject* model = tree->StageModel()) model->SetPosition(centre);
    if (!confirm) return;
    GetHost().GetInput().ConsumeKey(engine::Key::F);  // the placing F is no tool's use as well
    if (isFree && _pay && !_pay()) isFree = false;  // the price is gone from the bag meanwhile
    _pay = nullptr;
    if (isFree) {
        map.PlaceObject(centre, preview, _currentBuildingComponent);
        Tint(engine::Color::White());
        PlaySoundAt(GetHost(), "build_place", centre);
    } else {
        PlaySoundAt(GetHost(), "build_refused", centre);
        GetHost().Destroy(preview);
        ShowMessage(GetHost(), "Something is in the way");
    }
    _buildState = State::None;
}

}  // namespace Sim
