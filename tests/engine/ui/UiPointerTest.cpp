/*
 * Presses the pointer on small interface scenes and checks which button answers, what its press
 * runs, what it draws and whether the world is told that the pointer is over the interface. A
 * scene is a JSON string written as an asset, loaded by name and then driven by frames. Presses
 * come straight through the host's input or from a parsed script added as a system. Probes write
 * to one shared journal, which Pokes filters, so a test that presses in two stages clears the
 * journal in between. Expected results depend on the order of siblings and roots, because that
 * decides what is drawn on top.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/replay/InputScriptPlayer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "support/Probe.h"
#include "support/TestHost.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// On the default 1280 x 720 screen: Low spans (540..740, 260..460); High, drawn after it,
// (590..690, 310..410) with an Icon child in its middle (630..650, 350..370); Panel, drawn
// last, a plain image over Low's left edge (540..580, 260..460). Each button pokes its Probe.
std::string Button(const char* id, const char* name, const char* rect, const char* children = "[]") {
    // The id is used three times: as the object's id, as the target of its own binding and as the
    // Probe's label. That is why a press on Button("low", ...) shows up in the journal as
    // "low:poke". The rect and children arguments are spliced in as raw JSON, so they must be a
    // complete object and a complete array.
    return std::string(R"({"id": ")") + id + R"(", "name": ")" + name + R"(", "components": [
        {"type": "UiRect", "fields": )" + rect + R"(}, {"type": "UiImage"},
        {"type": "UiButton", "fields": {"onPress": [{"object": ")" + id + R"(", "component": "Probe", "operation": "Poke"}]}},
        {"type": "Probe", "fields": {"label": ")" + id + R"("}}], "children": )" + children + "}";
}

// The order of the children is the drawing order, so moving one changes which widget wins a press.
// Panel's centre lies at 640 - 80 = 560, which with a width of 40 gives its 540..580 span. World
// stands outside the canvas and carries the Hook that the tests use to look at the input from the
// world's side.
std::string OverlapScene() {
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [)" +
           Button("low", "Low", R"({"size": [200, 200]})") + "," +
           Button("high", "High", R"({"size": [100, 100]})",
                  R"([{"name": "Icon", "components": [{"type": "UiRect", "fields": {"size": [20, 20]}}, {"type": "UiImage"}]}])") +
           R"(, {"name": "Panel", "components": [{"type": "UiRect", "fields": {"size": [40, 200], "position": [-80, 0]}},
                                                {"type": "UiImage", "fields": {"color": [0, 0, 0, 0.5]}}]}]},
        {"name": "World", "components": [{"type": "Hook"}]}]})";
}

// Returns a filtered copy in journal order and leaves the journal as it was, so a second call also
// returns the earlier pokes unless the journal was cleared.
std::vector<std::string> Pokes() {
    std::vector<std::string> out;
    for (const auto& e : test::Journal())
        if (e.ends_with(":poke")) out.push_back(e);
    return out;
}

// One frame with the primary button going down at a point; what the world's per-frame step
// (where build mode runs) saw of the interface.
bool PressAt(test::TestHost& host, glm::vec2 point) {
    bool over = false;
    host->Find("World")->GetComponent<test::Hook>()->onFrame = [&](test::Hook&) {
        over = host->GetInput().PointerOverInterface();
    };
    // The pointer is moved before the button goes down, so the frame that sees the press already
    // has the new position.
    host->GetInput().SetPointer(point);
    host->GetInput().PressButton(0);
    host.Run(1);
    // The release gets a frame of its own, so that another call on the same host starts with the
    // button up and counts as a new press.
    host->GetInput().ReleaseButton(0);
    host.Run(1);
    return over;
}

// The two expectations together tell three outcomes apart. A poke with the flag set means a button
// answered, no poke with the flag set means something covered the point, and no poke with the flag
// clear means the point was free for the world.
TEST(UiPointer, TopmostDrawnWidgetTakesThePressAndHidesItFromTheWorld) {
    struct Case {
        const char* what;
        std::function<void(engine::Host&)> change;
        glm::vec2 point;
        std::vector<std::string> pokes;
        bool overInterface;
    };
    auto nothing = [](engine::Host&) {};
    // Looks the button up at the time of the call, because the table is built before the hosts
    // exist and each case gets a host of its own.
    auto button = [](engine::Host& h, const char* name) { return h.Find(name)->GetComponent<engine::UiButton>(); };
    // The points are chosen by overlap. (600, 360) is inside both Low and High but left of Icon,
    // (640, 360) is inside Icon too, and (700, 360) is right of High's edge at 690. (560, 360) is
    // shared by Low and Panel only. (740, 360) is exactly where Low ends, 640 + 100, and no longer
    // belongs to it.
    const Case cases[] = {
        {"later button on top", nothing, {600, 360}, {"high:poke"}, true},
        {"a child's press belongs to its button", nothing, {640, 360}, {"high:poke"}, true},
        {"only the lower button there", nothing, {700, 360}, {"low:poke"}, true},
        {"inactive button is not there", [](engine::Host& h) { h.Find("High")->SetActive(false); }, {600, 360}, {"low:poke"}, true},
        {"hidden button is not there",
         [](engine::Host& h) { h.Find("High")->GetComponent<engine::UiImage>()->enabled = false; }, {600, 360}, {"low:poke"}, true},
        {"non-interactable button covers what is beneath", [&](engine::Host& h) { button(h, "High")->interactable = false; },
         {600, 360}, {}, true},
        {"a plain image covers what is beneath", nothing, {560, 360}, {}, true},
        {"a see-through image does not",
         [](engine::Host& h) { h.Find("Panel")->GetComponent<engine::UiImage>()->blocksPointer = false; }, {560, 360}, {"low:poke"}, true},
        {"outside every widget", nothing, {100, 100}, {}, false},
        {"on a maximum edge is outside", nothing, {740, 360}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new host and a newly loaded scene for each case keep a disabled or hidden widget from
        // carrying over into the next one.
        test::TestHost host;
        host.WriteAsset("scenes/S.json", OverlapScene());
        ASSERT_TRUE(host->LoadScene("S"));
        ASSERT_THAT(host.TakeLog(), IsEmpty());
        // The change is made on the loaded scene, before the press and the frames that deliver it.
        c.change(*host);
        EXPECT_EQ(PressAt(host, c.point), c.overInterface);
        EXPECT_EQ(Pokes(), c.pokes);
    }
}

// A script's tap presses the button that shows its text (on a label below it, or on itself)
// where a press reaches it now: the top-most one not covered, only within the window named
// with "in", and nothing where nothing shows the text.
TEST(UiPointer, AScriptsTapPressesTheReachableButtonShowingItsText) {
    // Builds a 400 x 300 window around x = 640 + the given offset, with a 100 x 50 button in its
    // middle. Both buttons are called "Button", so only the window's name can tell them apart for
    // a script. With label set the text sits on a child, otherwise on the button's own object.
    // Either branch has to close the button's component array and object itself; the last "]}"
    // closes the window.
    auto window = [](const char* name, const char* id, const char* x, bool label) {
        return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "UiRect", "fields": {"size": [400, 300], "position": [)" +
               x + R"(, 0]}}, {"type": "UiImage"}], "children": [{"id": ")" + id + R"(", "name": "Button", "components": [
               {"type": "UiRect", "fields": {"size": [100, 50]}}, {"type": "UiImage"},
               {"type": "UiButton", "fields": {"onPress": [{"object": ")" + id + R"(", "component": "Probe", "operation": "Poke"}]}},
               {"type": "Probe", "fields": {"label": ")" + id + R"("}})" + (label ? R"(], "children": [{"name": "Label",
               "components": [{"type": "UiRect"}, {"type": "UiText", "fields": {"text": "Eat"}}]}]})"
                                                                          : R"(, {"type": "UiText", "fields": {"text": "Eat"}}]})") + "]}";
    };
    test::TestHost host;
    // Cover comes after both windows and is therefore on top. It spans x 880..1000 and y 325..395,
    // which hides the whole of the right button at 890..990 and 335..385 but leaves the left
    // window alone.
    host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [)" +
                                         window("Left", "left", "-300", true) + "," + window("Right", "right", "300", false) + R"(,
        {"name": "Cover", "components": [{"type": "UiRect", "fields": {"size": [120, 70], "position": [300, 0]}}, {"type": "UiImage"}]}]}]})");
    std::string error;
    // The first tap could mean either button and goes to the left one, since the right is covered.
    // The second insists on the covered one and the third names a text nobody shows, so neither
    // pokes. The last two come after the cover is gone: the free choice then falls on the right
    // button, which is later in the scene, and the named window brings it back to the left.
    auto script = engine::InputScript::Parse(engine::Json::parse(R"({"events": [
        {"at": 0.1, "tap": "Eat"}, {"at": 0.3, "tap": "Eat", "in": "Right"}, {"at": 0.5, "tap": "Sleep"},
        {"at": 0.7, "tap": "Eat"}, {"at": 0.9, "tap": "Eat", "in": "Left"}]})"), error);
    ASSERT_TRUE(script) << error;
    host->AddSystem(std::make_unique<engine::InputScriptPlayer>(std::move(*script)));
    ASSERT_TRUE(host->LoadScene("S"));
    ASSERT_THAT(host.TakeLog(), IsEmpty());
    // This run has to end after the tap at 0.5 and before the one at 0.7, so that the cover is
    // still there for the first three taps only. At sixty frames a second 36 frames are 0.6
    // seconds, and the 30 below reach 1.1, past the last tap.
    host.Run(36);
    EXPECT_THAT(Pokes(), ElementsAre("left:poke")) << "the right one is covered";
    host->Find("Cover")->SetActive(false);
    test::Journal().clear();
    host.Run(30);
    EXPECT_THAT(Pokes(), ElementsAre("right:poke", "left:poke"));
}

// Two interface trees: the later root of the scene is on top, also after a tree is taken
// out from under another object and becomes the last root.
TEST(UiPointer, TheLaterRootsTreeIsOnTop) {
    // Both buttons have the same size and place, so nothing but the order of the roots can decide
    // the press.
    test::TestHost host;
    host.WriteAsset("scenes/S.json", R"({"objects": [
        {"name": "First", "components": [{"type": "UiCanvas"}], "children": [)" +
                                         Button("first", "A", R"({"size": [200, 200]})") + R"(]},
        {"name": "Second", "components": [{"type": "UiCanvas"}], "children": [)" +
                                         Button("second", "B", R"({"size": [200, 200]})") + R"(]},
        {"name": "Holder"}, {"name": "World", "components": [{"type": "Hook"}]}]})");
    ASSERT_TRUE(host->LoadScene("S"));
    ASSERT_THAT(host.TakeLog(), IsEmpty());
    EXPECT_TRUE(PressAt(host, {640, 360}));
    EXPECT_THAT(Pokes(), ElementsAre("second:poke"));

    engine::GameObject& first = *host->Find("First");
    // Going under Holder and back out moves First from the front of the roots to the end, behind
    // Second, Holder and World.
    first.SetParent(host->Find("Holder"));
    first.SetParent(nullptr);
    // Without this the "second:poke" of the first press would still be in the list checked below.
    test::Journal().clear();
    EXPECT_TRUE(PressAt(host, {640, 360}));
    EXPECT_THAT(Pokes(), ElementsAre("first:poke"));
}

// Input sources are systems added after the interface's; a click they feed in a frame still
// reaches the button and still hides from the world in that same frame.
TEST(UiPointer, ScriptedClickReachesTheButtonInItsFrame) {
    // The click is fed by a system in the middle of a run instead of being set before it. If the
    // interface looked at the pointer before the script moved it, the world would see the press
    // without the flag and worldSawOver would stay at 0.
    std::string error;
    auto script = engine::InputScript::Parse(
        engine::Json::parse(R"({"events": [{"at": 0.05, "pointer": [600, 360], "button": 0}]})"), error);
    ASSERT_TRUE(script) << error;
    test::TestHost host;
    host.WriteAsset("scenes/S.json", OverlapScene());
    host->AddSystem(std::make_unique<engine::InputScriptPlayer>(std::move(*script)));
    ASSERT_TRUE(host->LoadScene("S"));
    int worldSawPress = 0, worldSawOver = 0;
    host->Find("World")->GetComponent<test::Hook>()->onFrame = [&](test::Hook&) {
        // Only the frame in which the button goes down counts, so the totals of 1 below mean one
        // press, hidden in that very frame.
        if (!host->GetInput().GetPointerButtonDown(0)) return;
        ++worldSawPress;
        worldSawOver += host->GetInput().PointerOverInterface();
    };
    host.Run(10);
    EXPECT_EQ(Pokes(), std::vector<std::string>{"high:poke"});
    EXPECT_EQ(worldSawPress, 1);
    EXPECT_EQ(worldSawOver, 1);
}

// A press walks through the bindings in their listed order and then the code listeners. One
// binding whose target is gone is reported in the log and skipped, and those after it still run.
TEST(UiPointer, PressRunsBindingsWithArgumentsThenListenersEachOnItsOwn) {
    test::TestHost host;
    host.WriteAsset("scenes/S.json", R"({"objects": [
      {"id": "sink", "name": "Sink", "components": [{"type": "Probe", "fields": {"label": "sink"}}]},
      {"id": "gone", "name": "Gone", "components": [{"type": "Probe", "fields": {"label": "gone"}}]},
      {"id": "window", "name": "Window", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "Close", "components": [{"type": "UiRect", "fields": {"size": [100, 100]}},
          {"type": "UiButton", "fields": {"onPress": [
            {"object": "sink", "component": "Probe", "operation": "Add", "argument": 4},
            {"object": "gone", "component": "Probe", "operation": "Poke"},
            {"object": "sink", "component": "Probe", "operation": "Poke"}]}}]}]},
      {"name": "World", "components": [{"type": "Hook"}]}]})");
    ASSERT_TRUE(host->LoadScene("S"));
    // The target is there while the scene loads and goes only afterwards, so it is the press that
    // finds the reference missing.
    host->Destroy(*host->Find("Gone"));
    host.Run(1);
    auto* sink = host->Find("Sink")->GetComponent<test::Probe>();
    auto* close = host->Find("Close")->GetComponent<engine::UiButton>();
    // The code listener closes the window the press landed on.
    engine::GameObject* window = host->Find("Window");
    // The entry ends in ":poke" so that Pokes picks it up too, which lets one list prove that the
    // listener ran after the bindings.
    close->AddListener([&] {
        test::Journal().push_back("listener:poke");
        window->SetActive(false);
    });
    bool overAfterPress = false;
    // PressAt puts its own function in onFrame, so this check uses the other slot. The test for
    // the button going down matters because PressAt also runs a release frame, in which the closed
    // window would overwrite the result with false.
    host->Find("World")->GetComponent<test::Hook>()->onAfterFrame = [&](test::Hook&) {
        if (host->GetInput().GetPointerButtonDown(0)) overAfterPress = host->GetInput().PointerOverInterface();
    };
    // Empties the log so that the message expected below can only come from the press.
    host.TakeLog();

    PressAt(host, {640, 360});
    EXPECT_EQ(sink->count, 4);
    EXPECT_EQ(Pokes(), (std::vector<std::string>{"sink:poke", "listener:poke"}));
    EXPECT_THAT(host.TakeLog(), ElementsAre(HasSubstr("S: Close/UiButton: press: missing reference")));
    // The press still belongs to the interface after the window closed under it, for the
    // rest of that frame; in the next frame nothing is there any more.
    EXPECT_TRUE(overAfterPress);
    EXPECT_FALSE(host->GetInput().PointerOverInterface());
}

// Follows one button through the pressed, normal and disabled looks, and checks that the draw list
// shows the picture and tint of the pressed look. Picture names that are really paths must come
// out empty, whether they came from the scene or from code.
TEST(UiPointer, LooksFollowThePressAndReachTheDrawList) {
    test::TestHost host;
    host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
      {"name": "Back", "components": [{"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}},
                                      {"type": "UiImage", "fields": {"color": [0, 0, 1, 1]}}]},
      {"name": "Play", "components": [{"type": "UiRect", "fields": {"size": [100, 50]}},
        {"type": "UiImage", "fields": {"picture": "play", "color": [1, 1, 1, 1]}},
        {"type": "UiButton", "fields": {"pressedTint": [0.5, 0.5, 0.5, 1], "pressedPicture": "play_down"}},
        {"type": "UiText", "fields": {"text": "Play"}}]},
      {"name": "Sneaky", "components": [{"type": "UiRect", "fields": {"size": [0, 0]}},
                                        {"type": "UiImage", "fields": {"picture": "../../secret"}}]}]}]})");
    ASSERT_TRUE(host->LoadScene("S"));
    auto* play = host->Find("Play")->GetComponent<engine::UiButton>();
    auto* ui = host->FindSystem<engine::UiSystem>();
    engine::Input& input = host->GetInput();
    // The frontend makes a file path of a picture name: one that is none never gets there.
    EXPECT_THAT(host.TakeLog(), ElementsAre("S: Sneaky/UiImage: picture: \"../../secret\" is not a picture name"));
    play->pressedPicture = "/etc/passwd";  // code can set one too: the draw list drops it

    input.SetPointer({640, 360});
    // The button is held down here instead of using PressAt, which would release it before the
    // look and the draw list could be checked.
    input.PressButton(0);
    host.Run(2);
    EXPECT_EQ(play->CurrentLook(), engine::UiButton::Look::Pressed);
    std::vector<engine::UiDrawItem> items;
    ui->Collect(items);
    ASSERT_EQ(items.size(), 4u);  // background, then the button's image, its text, the empty image
    EXPECT_EQ(items[0].rect, (engine::ScreenRect{{0, 0}, {1280, 720}}));
    // A refused name empties the picture but keeps the item, so the indices of the items after it
    // do not shift.
    EXPECT_EQ(items[1].picture, "");
    EXPECT_EQ(items[3].picture, "");
    // No frame runs between this and the next Collect, so the list has to follow the button's
    // fields as they are at that moment.
    play->pressedPicture = "play_down";
    items.clear();
    ui->Collect(items);
    EXPECT_EQ(items[1].picture, "play_down");
    // The image itself is white, so the expected colour is the tint alone. The 100 x 50 rectangle
    // around (640, 360) starts at (590, 335).
    EXPECT_EQ(items[1].color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(items[1].rect, (engine::ScreenRect{{590, 335}, {100, 50}}));
    ASSERT_NE(items[2].text, nullptr);
    EXPECT_EQ(items[2].text->text, "Play");

    input.ReleaseButton(0);
    host.Run(1);
    EXPECT_EQ(play->CurrentLook(), engine::UiButton::Look::Normal);
    // The look changes at once, without another frame.
    play->interactable = false;
    EXPECT_EQ(play->CurrentLook(), engine::UiButton::Look::Disabled);
}

}  // namespace
