/*
 * Tests scripts of timed input from JSON to the values a game component reads. InputScript::Parse
 * yields a script or an error text, and an InputScriptPlayer added to the host as a system plays
 * it into the host's Input. A Hook component then reads that Input on each frame, either counting
 * what it sees or walking by it. The expected numbers rest on 60 frames to a second of script
 * time.
 */
#include <gtest/gtest.h>

#include "engine/replay/InputScriptPlayer.h"
#include "support/Probe.h"
#include "support/TestHost.h"

namespace {

// Each text is well-formed JSON, so Json::parse accepts it and the refusal has to come from
// InputScript::Parse, together with a message.
TEST(InputScript, RejectsMalformedEvents) {
    const char* bad[] = {
        R"([])",
        R"({"events": 3})",
        R"({"events": [{"key": "F1"}]})",
        R"({"events": [{"at": 1, "key": "F99"}]})",
        R"({"events": [{"from": 2, "to": 1, "axis": "Vertical", "value": 1}]})",
        R"({"events": [{"from": 0, "to": 1, "axis": "Vertical", "value": 3}]})",
        R"({"events": [{"at": 1, "pointer": [1], "button": 0}]})",
        R"({"events": [{"at": 1, "pointer": [1, 2], "button": 7}]})",
        R"({"events": [{"at": 1, "jump": true}]})",
        R"({"events": [{"at": 1, "pointer": [1, 2], "hold": 0}]})",
        R"({"events": [{"at": 1, "pointer": [1, 2], "press": 5}]})",
        R"({"events": [{"at": 1, "pointer": [1, 2], "release": -1}]})",
        R"({"events": [{"at": 1, "steer": "Player", "toward": [1, 2]}]})",
        R"({"events": [{"from": 0, "to": 1, "steer": "Player", "toward": [1]}]})",
        R"({"events": [{"from": 0, "to": 1, "steer": "Player", "toward": [1, "2"]}]})",
        R"({"events": [{"from": 0, "to": 1, "steer": "Player", "toward": [1e300, 2]}]})",
        R"({"events": [{"from": 0, "to": 1, "steer": 3, "toward": [1, 2]}]})",
        R"({"events": [{"from": 0, "to": 1, "steer": "", "toward": [1, 2]}]})",
        R"({"events": [{"from": 0, "to": 1, "steer": "Player", "toward": [1, 2], "within": 0}]})",
        R"({"events": [{"from": 0, "to": 1, "steer": "Player", "toward": [1, 2], "within": "far"}]})",
        R"({"events": [{"at": 1, "finger": 1}]})",
        R"({"events": [{"at": 1, "finger": 1.5, "down": [0.5, 0.5]}]})",
        R"({"events": [{"at": 1, "finger": 1, "down": [0.5]}]})",
        R"({"events": [{"at": 1, "finger": "a", "up": [0.5, 0.5]}]})",
        R"({"events": [{"from": 0, "to": 1, "finger": 1, "move": [0.5, 0.5]}]})",
        R"({"events": [{"at": 1, "pinch": "wide"}]})",
        R"({"events": [{"at": 1, "pinch": 0.1, "twist": [1]}]})",
        R"({"events": [{"from": 0, "to": 1, "tap": "Eat"}]})",
        R"({"events": [{"at": 1, "tap": ""}]})",
        R"({"events": [{"at": 1, "tap": "Eat", "in": 3}]})",
    };
    std::vector<std::string> texts(std::begin(bad), std::end(bad));
    // The axis name is 65 characters long, built at run time. The raw string ends with the quote
    // that opens the name, and the last piece closes it.
    texts.push_back(R"({"events": [{"from": 0, "to": 1, "value": 1, "axis": ")" + std::string(65, 'a') + "\"}]}");
    for (const std::string& text : texts) {
        std::string error;
        EXPECT_FALSE(engine::InputScript::Parse(engine::Json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(InputScript, ReplaysKeysAxesAndPointer) {
    std::string error;
    auto script = engine::InputScript::Parse(engine::Json::parse(R"({"events": [
        {"at": 0.1, "key": "F1"},
        {"from": 0.5, "to": 1.0, "axis": "Vertical", "value": 1.0},
        {"at": 0.2, "pointer": [640, 360], "button": 1},
        {"from": 0.3, "to": 0.4, "pointer": [100, 200], "hold": 0},
        {"from": 0.6, "to": 0.9, "key": "Q"}]})"), error);
    ASSERT_TRUE(script) << error;
    test::TestHost host;
    host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "Reader", "components": [{"type": "Hook"}]}]})");
    // The script is moved into the player, so the local one must not be used after this.
    host->AddSystem(std::make_unique<engine::InputScriptPlayer>(std::move(*script)));
    ASSERT_TRUE(host->LoadScene("S"));
    struct Seen {
        int f1 = 0, rightDown = 0, leftHeldFrames = 0, verticalFrames = 0, qDown = 0, qHeldFrames = 0;
        glm::vec2 pointer{0};
    } seen;
    // Each query adds 0 or 1, so the fields end up as numbers of frames. The down queries should
    // be true for one frame per press, the others for as long as the input is held.
    host->Find("Reader")->GetComponent<test::Hook>()->onFrame = [&](test::Hook& h) {
        const engine::Input& in = h.GetHost().GetInput();
        seen.f1 += in.GetKeyDown(engine::Key::F1);
        seen.rightDown += in.GetPointerButtonDown(1);
        seen.leftHeldFrames += in.GetPointerButton(0);
        seen.verticalFrames += in.GetAxis("Vertical") == 1.0f;
        seen.qDown += in.GetKeyDown(engine::Key::Q);
        seen.qHeldFrames += in.GetKey(engine::Key::Q);
        // Taken on the frame of the press, because the event at 0.3 moves the pointer on to 100,
        // 200.
        if (in.GetPointerButtonDown(1)) seen.pointer = in.PointerPosition();
    };
    // 90 frames are 1.5 s, well past the last span's end at 1.0.
    host.Run(90);
    EXPECT_EQ(seen.f1, 1);
    EXPECT_EQ(seen.rightDown, 1);
    EXPECT_EQ(seen.pointer, glm::vec2(640, 360));
    // A span of 0.1 s is 6 frames, and likewise 0.5 s is 30 and 0.3 s is 18. One frame either way
    // is allowed for where the ends fall.
    EXPECT_NEAR(seen.leftHeldFrames, 6, 1);
    EXPECT_NEAR(seen.verticalFrames, 30, 1);
    EXPECT_EQ(seen.qDown, 1);
    EXPECT_NEAR(seen.qHeldFrames, 18, 1);
    EXPECT_FALSE(host->GetInput().GetKey(engine::Key::Q));
    EXPECT_EQ(host->GetInput().GetAxis("Vertical"), 0.0f);
}

// A walker that moves 2 units a second by the two movement axes, as the character does, is
// brought to each point of the script from wherever it stands and settles there without
// overshooting. Carried off, it is steered no more; a steer holds over an axis span; a steer
// of no object there, or of one beyond its reach, leaves the span alone; when all are over the
// walker stands still.
TEST(InputScript, SteersAnObjectToAPointFromWhereItStands) {
    std::string error;
    // The two numbers of toward are world x and z, so [3, -2] means the point (3, 0, -2).
    auto script = engine::InputScript::Parse(engine::Json::parse(R"({"events": [
        {"from": 0.0, "to": 2.0, "steer": "Walker", "toward": [3, -2]},
        {"from": 2.0, "to": 4.0, "steer": "Walker", "toward": [3, 0.5]},
        {"from": 2.0, "to": 5.0, "axis": "Vertical", "value": -1},
        {"from": 4.5, "to": 4.8, "steer": "Nobody", "toward": [0, 0]},
        {"from": 4.8, "to": 5.0, "steer": "Walker", "toward": [3, 0.5], "within": 1}]})"), error);
    ASSERT_TRUE(script) << error;
    test::TestHost host;
    host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "Walker", "position": [0, 0, 0], "components": [{"type": "Hook"}]}]})");
    host->AddSystem(std::make_unique<engine::InputScriptPlayer>(std::move(*script)));
    ASSERT_TRUE(host->LoadScene("S"));
    engine::GameObject& walker = *host->Find("Walker");
    float furthestX = 0;
    walker.GetComponent<test::Hook>()->onFrame = [&](test::Hook& h) {
        const engine::Input& in = h.GetHost().GetInput();
        // At 60 frames a second a full axis moves the walker 1/30 of a unit per frame.
        const float step = 2 * h.GetHost().GetTime().deltaTime;
        walker.Translate({in.GetAxis("Horizontal") * step, 0, in.GetAxis("Vertical") * step});
        // The furthest x is kept because a walker that overshot and came back would look right at
        // the end. The bound of 3.03 used below is less than one full step past the target.
        furthestX = std::max(furthestX, walker.Position().x);
    };
    auto near = [&](glm::vec3 p, const char* when) {
        EXPECT_NEAR(walker.Position().x, p.x, 0.05f) << when;
        EXPECT_NEAR(walker.Position().z, p.z, 0.05f) << when;
    };
    // 115 frames are 1.92 s, just inside the first span. The 3 units along x take at least 1.5 s
    // at 2 units a second.
    host.Run(115);
    near({3, 0, -2}, "at 1.9 s");
    EXPECT_LT(furthestX, 3.03f) << "overshot";
    walker.SetPosition({5, 0, 0});
    // These 5 frames finish the first span at 2.0 s, and the walker must stay where it was put.
    host.Run(5);
    near({5, 0, 0}, "carried off at 1.9 s");
    // This reaches frame 234, or 3.9 s. The vertical axis span has been running since 2.0 s, so
    // arriving at z 0.5 shows that the steer overrides it.
    host.Run(114);
    near({3, 0, 0.5f}, "at 3.9 s");
    // From 4.0 s the axis span acts alone and moves z by -2 in one second, from 0.5 to -1.5. At
    // 4.8 s the walker is near z -1.1, about 1.6 from the target, so the steer limited to within 1
    // does not take hold.
    host.Run(66);
    near({3, 0, -1.5f}, "at 5 s");
    // A few frames past the end of the last spans, so that the position taken next is a resting
    // one. The exact comparison needs both axes to be zero from then on.
    host.Run(6);
    const glm::vec3 still = walker.Position();
    host.Run(30);
    EXPECT_EQ(walker.Position(), still);
}

}  // namespace
