/*
 * Drives ItemSlotWidget through a real scene: an ItemCollection, a canvas with two slot widgets
 * and a Probe that receives their press events. The scene text links these by id, and the Fixture
 * loads it and runs one frame so that the widgets have written their icon and amount before a test
 * looks. After a change to the bag, the widget's Item and Amount answer at once, while the image
 * and text follow in the next frame. Tests therefore run a frame between changing the bag and
 * reading what is displayed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "platform/inventory/ItemCollection.h"
#include "platform/inventory/ItemSlotWidget.h"
#include "support/Probe.h"
#include "support/TestHost.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A bag of two slots (3 stones, then nothing) and a pressable widget showing each slot.
std::string SlotScene() {
    // Builds one widget object whose icon and amount references are made from its own id, such as
    // "first-icon". The index sets the position, 100 units apart for rects 50 wide, and also the
    // event argument, index + 1, so that the two slots can be told apart by what they send. The
    // icon does not block the pointer, so a press on it still reaches the button. The text starts
    // as "?", which no test expects, so a match proves that the widget wrote it.
    auto slot = [](const char* id, int index) {
        const std::string i = std::to_string(index);
        return std::string(R"({"id": ")") + id + R"(", "name": ")" + id + R"(", "components": [
          {"type": "UiRect", "fields": {"size": [50, 50], "position": [)" + std::to_string(index * 100) + R"(, 0]}},
          {"type": "UiButton"},
          {"type": "ItemSlotWidget", "fields": {"collection": "bag", "slotIndex": )" + i + R"(,
             "icon": ")" + id + R"(-icon", "amount": ")" + id + R"(-amount",
             "onPressed": [{"object": "sink", "component": "Probe", "operation": "Add", "argument": )" + std::to_string(index + 1) + R"(}]}}],
          "children": [
            {"id": ")" + id + R"(-icon", "name": "Icon", "components": [{"type": "UiImage", "fields": {"blocksPointer": false}}]},
            {"id": ")" + id + R"(-amount", "name": "Amount", "components": [{"type": "UiText", "fields": {"text": "?"}}]}]})";
    };
    return std::string(R"({"objects": [
      {"id": "bag", "name": "Bag", "components": [{"type": "ItemCollection",
          "fields": {"slotCount": 2, "startItems": ["Small/Stone"], "startAmounts": [3]}}]},
      {"id": "sink", "name": "Sink", "components": [{"type": "Probe"}]},
      {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [)") +
           slot("first", 0) + "," + slot("second", 1) + "]}]}";
}

struct Fixture {
    test::TestHost host;
    platform::ItemCollection* bag = nullptr;
    Fixture() {
        host.WriteAsset("items/Small.json", R"({"definitions": [{"kind": "Item", "name": "Stone",
            "guid": "00000000-0000-4000-8000-000000000001", "displayName": "Stone", "icon": "icons/stone", "maxStack": 20}]})");
        host.WriteAsset("scenes/S.json", SlotScene());
        // EXPECT is used because the fatal ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(host->LoadScene("S"));
        EXPECT_TRUE(host.TakeLog().empty());
        bag = host->Find("Bag")->GetComponent<platform::ItemCollection>();
        host.Run(1);
    }
    platform::ItemSlotWidget& Slot(const char* name) { return *host->Find(name)->GetComponent<platform::ItemSlotWidget>(); }
    engine::UiImage& Icon(const char* name) { return *Slot(name).icon; }
    std::string AmountText(const char* name) { return Slot(name).amount->text; }
};

TEST(ItemSlotWidget, ShowsIconAndAmountAndFollowsTheCollection) {
    Fixture f;
    EXPECT_TRUE(f.Icon("first").enabled);
    EXPECT_EQ(f.Icon("first").picture, "icons/stone");
    EXPECT_EQ(f.AmountText("first"), "3");
    EXPECT_FALSE(f.Icon("second").enabled) << "an empty slot shows no icon";
    EXPECT_EQ(f.AmountText("second"), "");

    // This copy of the shared pointer keeps the instance alive after its last unit leaves the bag,
    // so the same instance can be placed in slot 1 further down.
    const auto stone = f.bag->GetSlot(0).item;
    ASSERT_TRUE(f.bag->Remove(*stone, 2));
    EXPECT_EQ(f.Slot("first").Amount(), 1) << "the widget reads the slot as it is now";
    f.host.Run(1);
    EXPECT_EQ(f.AmountText("first"), "") << "a single unit shows no number";
    EXPECT_TRUE(f.Icon("first").enabled);

    ASSERT_TRUE(f.bag->Remove(*stone, 1));
    ASSERT_EQ(f.bag->Set(1, stone, 5), platform::SetResult::Done);
    f.host.Run(1);
    EXPECT_FALSE(f.Icon("first").enabled) << "the last unit gone, the slot is empty";
    EXPECT_EQ(f.Slot("first").Item(), nullptr);
    EXPECT_EQ(f.Slot("second").Item(), stone.get());
    EXPECT_EQ(f.AmountText("second"), "5");
}

TEST(ItemSlotWidget, PressOnTheSlotRaisesItsEventAlsoWhenEmpty) {
    Fixture f;
    auto* sink = f.host->Find("Sink")->GetComponent<test::Probe>();
    engine::Input& input = f.host->GetInput();
    // The points lie 100 apart, like the two slots. Press and release each get a frame of their
    // own, so the input is seen as two separate steps.
    for (glm::vec2 point : {glm::vec2(640, 360), glm::vec2(740, 360)}) {
        input.SetPointer(point);
        input.PressButton(0);
        f.host.Run(1);
        input.ReleaseButton(0);
        f.host.Run(1);
    }
    // The sum tells which slots were hit: pressing the first twice would give 2 and the second
    // twice 4.
    EXPECT_EQ(sink->count, 1 + 2);
}

TEST(ItemSlotWidget, MissingCollectionIsOneLineAndAnEmptySlot) {
    test::TestHost host;
    host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "Lost", "components": [
        {"type": "UiRect"}, {"type": "UiImage", "fields": {"picture": "icons/placeholder"}}]}]})");
    ASSERT_TRUE(host->LoadScene("S"));
    // Added in code with its collection left unset. The widget starts only when frames run, so the
    // icon can still be assigned before that.
    auto& slot = host->Find("Lost")->AddComponent<platform::ItemSlotWidget>();
    slot.icon = host->Find("Lost")->GetComponentRef<engine::UiImage>();
    // Three frames, yet one line is expected: the missing reference is reported at the start and
    // not again in later frames. The placeholder picture must be switched off as well, so an
    // unlinked slot looks empty.
    host.Run(3);
    EXPECT_THAT(host.TakeLog(), ElementsAre(HasSubstr("Lost/ItemSlotWidget: start: missing reference \"collection\"")));
    EXPECT_FALSE(slot.icon->enabled);
    EXPECT_EQ(slot.Item(), nullptr);
}

}  // namespace
