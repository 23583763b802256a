/*
 * Turns a press into at most one kind of action. Use tries the equipped tool first, then loose
 * items, then a harvest by hand, and stops at the first that returns true. For these actions true
 * means the press is used up, even if the tree still stands or only a hint was shown. Most find
 * their target through Ahead and Target, from the model's facing. _readyAt spaces the presses, and
 * _fishing keeps a second cast from starting while the first one waits.
 */
#include "game/player/ToolUse.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/scene/Host.h"
#include "engine/input/Input.h"
#include "game/audio/Sounds.h"
#include "game/items/Bag.h"
#include "game/items/EquippedComponent.h"
#include "game/items/Pickup.h"
#include "game/items/SimItemInstance.h"
#include "game/player/PlayerController.h"
#include "game/simulation/Harvest.h"
#include "game/simulation/Tree.h"
#include "game/survival/Needs.h"
#include "game/ui/MessageFeed.h"
#include "game/world/BuildController.h"
#include "game/world/MapController.h"
#include "platform/inventory/ItemCollection.h"
#include "platform/inventory/PlayerInventory.h"

namespace Sim {

namespace {
// Cells are one unit wide. Facing +x from x = 0.5, the probes at 1.3 and 2.0 fall in cells 1 and
// 2; from x = 0.1 the near one, at 0.9, is still in the character's own cell and the far one finds
// cell 1.
constexpr float kNear = 0.8f, kFar = 1.5f;  // the cell just ahead, and the one after
constexpr float kHandHeight = 1.8f;        // a hand reaches no higher above the feet
}  // namespace

void ToolUse::Declare(engine::Declaration<ToolUse>& d) {
    d.Field("mapController", &ToolUse::mapController)
        .Field("inventoryPlayer", &ToolUse::inventoryPlayer)
        .Field("buildController", &ToolUse::buildController)
        .Field("plot", &ToolUse::plot)
        .Field("water", &ToolUse::water)
        .Field("fish", &ToolUse::fish)
        .Field("fishingSeconds", &ToolUse::fishingSeconds)
        .Field("reach", &ToolUse::reach)
        .State("_readyAt", &ToolUse::_readyAt)
        .State("_fishing", &ToolUse::_fishing);
}

void ToolUse::OnStart() { _player = Object().GetComponentRef<PlayerController>(); }

void ToolUse::OnFrame() {
    const engine::Input& input = GetHost().GetInput();
    // The primary button and F are build mode's while it places, and the button is the
    // interface's over a button.
    const BuildController* build = buildController.Get();
    if (build && build->GetState() == BuildController::State::FindPlace) return;
    // Only the button yields to the interface; F works with the pointer over it. A press before
    // _readyAt is dropped, not kept for later.
    const bool pressed =
        input.GetKeyDown(engine::Key::F) || (input.GetPointerButtonDown(0) && !input.PointerOverInterface());
    if (!pressed || GetTime().timeSinceLevelLoad < _readyAt) return;
    Use();
}

bool ToolUse::Use() {
    const PlayerController* player = _player.Get();
    const EquippedComponent* tool = player ? player->Equipped() : nullptr;
    // A starving or exhausted farmer cannot work; the hands still pick up what lies around.
    Needs* needs = Needs::Of(GetHost());
    // The order matters: UseTool already changes the world, so the check of strength comes before
    // it. Without Needs nothing limits the work.
    bool acted = tool && (!needs || needs->CanWork()) && UseTool(*tool);
    if (acted) {
        Animate(tool);
        if (needs) needs->Worked();
    }
    // A tool with nothing to work on leaves the hands free for what lies around.
    acted = acted || PickUp() || HarvestByHand();
    // The longer delay wins: a tool with 0.1 waits 0.3, one with 1.0 waits 1.0, even when the
    // hands did the work. A use that found nothing leaves _readyAt alone, so the next press counts
    // at once.
    if (acted) _readyAt = float(GetTime().timeSinceLevelLoad) + std::max(tool ? tool->UseDelay() : 0.0f, kHandDelay);
    return acted;
}

bool ToolUse::UseTool(const EquippedComponent& tool) {
    switch (tool.UseAction()) {
        case ItemUseAction::Axe: return Chop();
        case ItemUseAction::Shovel: return Dig() || Till();
        case ItemUseAction::AppleSeed: return Plant(tool);
        // The rod has no use action of its own: it is the tool that casts.
        case ItemUseAction::None: return tool.ItemAnimation() == "fishing" && Fish();
        default: return false;
    }
}

glm::vec3 ToolUse::Ahead(float distance) const {
    const PlayerController* player = _player.Get();
    const engine::GameObject* model = player ? player->playerModel.Get() : nullptr;
    glm::vec3 forward = model ? model->Forward() : Object().Forward();
    // Flattened so that a tilted model does not shorten the distance over the ground. A model
    // facing straight up or down leaves no length to normalise by, so world +z stands in.
    forward.y = 0;
    if (glm::length(forward) < 1e-4f) forward = {0, 0, 1};
    return Object().Position() + glm::normalize(forward) * distance;
}

engine::GameObject* ToolUse::Target() const {
    const MapController* map = mapController.Get();
    if (!map) return nullptr;
    for (float d : {kNear, kFar})
        if (engine::GameObject* o = map->ObjectAt(Ahead(d)); o && o != &Object()) return o;
    return nullptr;
}

bool ToolUse::Chop() {
    engine::GameObject* target = Target();
    auto* tree = target ? target->GetComponent<Tree>() : nullptr;
    if (!tree) return false;
    PlaySoundAt(GetHost(), "chop", target->Position());
    // False means the tree still stands; the stroke counts as a use all the same.
    if (!tree->Chop()) return true;
    PlaySoundAt(GetHost(), "tree_fall", target->Position());
    engine::Require(mapController, "mapController").TakeOffMap(target->Position());
    Receive(tree->wood.Get(), tree->amountWood);
    if (tree->sapling) Receive(tree->sapling.Get(), 1);
    tree->Fall();
    return true;
}

bool ToolUse::Dig() {
    engine::GameObject* target = Target();
    Harvest* harvest = target ? Harvest::For(*target, ItemUseAction::Shovel) : nullptr;
    if (!harvest) return false;
    PlaySoundAt(GetHost(), "dig", target->Position());
    if (harvest->Stroke()) Gather(*target, *harvest);
    return true;
}

bool ToolUse::Till() {
    MapController* map = mapController.Get();
    if (!map || !plot || Target()) return false;
    // The plot is laid only if the map lists it among its building components. A refused cell ends
    // in false, which leaves the press to the hands.
    for (BuildingComponent* b : map->BuildingComponents())
        if (b == plot.Get() && map->PlaceOnCell(Ahead(kNear), *b)) {
            PlaySoundAt(GetHost(), "dig", Ahead(kNear));
            return true;
        }
    return false;
}

bool ToolUse::HarvestByHand() {
    engine::GameObject* target = Target();
    Harvest* harvest = target ? Harvest::For(*target, ItemUseAction::None) : nullptr;
    if (!harvest) return false;
    PlaySoundAt(GetHost(), "pickup", target->Position());
    if (harvest->Stroke()) Gather(*target, *harvest);
    return true;
}

void ToolUse::Gather(engine::GameObject& target, Harvest& harvest) {
    // The yield is paid out first: harvest was found through the target, which may be destroyed
    // below.
    for (std::size_t i = 0; i < harvest.items.size(); ++i) Receive(harvest.items[i].Get(), harvest.AmountOf(i));
    if (!harvest.removes) {
        harvest.Regrow();
        return;
    }
    engine::Require(mapController, "mapController").TakeOffMap(target.Position());
    GetHost().Destroy(target);
}

void ToolUse::Receive(const platform::ItemDefinition* item, int amount) {
    if (!item) return;  // the template's loading has said which item it lacks
    Bag::Receive(GetHost(), engine::Require(inventoryPlayer, "inventoryPlayer"), *item, amount, Ahead(kNear * 0.5f));
}

// The nearest thing in reach that the bag has room for; what does not fit stays where it lies.
bool ToolUse::PickUp() {
    // Distance is measured flat from a point 0.4 ahead, so with a reach of 1.3 the hand gets to
    // about 1.7 in front and 0.9 behind. Height has only an upper limit, counted from the feet.
    const glm::vec3 hand = Ahead(kNear * 0.5f);
    const float feet = Object().Position().y;
    std::vector<std::pair<float, Pickup*>> inReach;
    GetHost().ForEachComponent<Pickup>([&](Pickup& p) {
        const glm::vec3 at = p.Object().Position();
        const float d = std::hypot(at.x - hand.x, at.z - hand.z);
        if (at.y - feet <= kHandHeight && d < reach && p.item && !p.Object().IsDestroyRequested()) inReach.emplace_back(d, &p);
    });
    std::stable_sort(inReach.begin(), inReach.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const platform::PlayerInventory& inventory = engine::Require(inventoryPlayer, "inventoryPlayer");
    for (const auto& [distance, pickup] : inReach) {
        const platform::ItemDefinition& item = *pickup->item.Get();
        // Give returns what did not fit: with 5 lying there and room for 3, left is 2, the message
        // says +3 and 2 stay where they lie. If nothing fitted, the next nearest thing gets its
        // chance.
        const int left = Bag::Give(GetHost(), inventory, item, pickup->amount);
        if (left == pickup->amount) continue;
        ShowMessage(GetHost(), "+" + std::to_string(pickup->amount - left) + " " + item.DisplayName());
        PlaySoundAt(GetHost(), "pickup", pickup->Object().Position());
        pickup->amount = left;
        if (left == 0) GetHost().Destroy(pickup->Object());
        return true;
    }
    // Still false, so a harvest by hand can follow.
    if (!inReach.empty()) ShowMessage(GetHost(), "The bag is full");
    return false;
}

void ToolUse::Animate(const EquippedComponent* tool) {
    const PlayerController* player = _player.Get();
    engine::GameObject* model = player ? player->playerModel.Get() : nullptr;
    auto* animator = model ? model->GetComponent<engine::Animator>() : nullptr;
    if (animator && tool && animator->HasParameter(tool->ItemAnimation())) animator->SetTrigger(tool->ItemAnimation());
}

// The seed is the bag's item whose tool is the one in hand; it goes on a tilled plot.
bool ToolUse::Plant(const EquippedComponent& tool) {
    MapController* map = mapController.Get();
    const platform::PlayerInventory* inventory = inventoryPlayer.Get();
    if (!map || !inventory) return false;
    for (const auto& ref : inventory->itemCollections) {
        platform::ItemCollection* bag = ref.Get();
        for (int i = 0; bag && i < bag->SlotCount(); ++i) {
            const auto* seed = dynamic_cast<const SimItemInstance*>(bag->ItemAt(i));
            const SimItemDefinition* d = seed ? seed->SimDefinition() : nullptr;
            if (!d || d->EquippedComponent() != &tool || !d->BuildingComponent()) continue;
            const glm::vec3 cell = Ahead(kNear);
            // Rounds down, not towards zero: z = -0.2 lies in cell -1, not 0. The test of plot
            // itself matters when it is unset, as a cell without a building could then compare
            // equal.
            if (map->GetBuilding({std::floor(cell.x), 0, std::floor(cell.z)}) != plot.Get() || !plot) {
                ShowMessage(GetHost(), "Seeds go on tilled ground: dig a plot with the shovel first");
                return true;
            }
            // The plot leaves the cell before the seed's building goes on it; the seed is spent
            // only once that is placed.
            if (engine::GameObject* old = map->TakeOffMap(cell)) GetHost().Destroy(*old);
            if (map->PlaceOnCell(cell, *d->BuildingComponent())) bag->Remove(*seed, 1);
            return true;
        }
    }
    return false;
}

bool ToolUse::FacingWater() const {
    const glm::vec3 p = Ahead(kFar);
    for (const engine::ObjectRef& ref : water)
        if (const engine::GameObject* w = ref.Get()) {
            // Only x and z count, and any turn of the box is ignored: centre 10 with scale 4
            // covers 8 to 12.
            const glm::vec3 c = w->Position(), half = w->LocalScale() * 0.5f;
            if (std::abs(p.x - c.x) <= half.x && std::abs(p.z - c.z) <= half.z) return true;
        }
    return false;
}

bool ToolUse::Fish() {
    if (!FacingWater()) return false;
    // While a cast is out, a further use still returns true but starts no second routine, so one
    // cast brings one catch.
    if (!_fishing) {
        PlaySoundAt(GetHost(), "cast", Ahead(kFar));
        StartRoutine(Catch());
    }
    return true;
}

engine::Routine ToolUse::Catch() {
    _fishing = true;
    PlaySoundAt(GetHost(), "splash", Ahead(kFar));
    // The routine rests here while frames go on. Facing the water is not checked again, so the
    // catch is received wherever the character then stands.
    co_await engine::WaitSeconds{fishingSeconds};
    _fishing = false;
    PlaySound(GetHost(), "catch");
    Receive(fish.Get(), 1);
}

}  // namespace Sim
