#include <gtest/gtest.h>

#include "engine/replay/InputScriptPlayer.h"
#include "support/Probe.h"
#include "support/TestHost.h"

namespace {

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
        R"({"events": [{"at": 1, "finger": 1}]})",
        R"({"events": [{"at": 1, "finger": 1.5, "down": [0.5, 0.5]}]})",
        R"({"events": [{"at": 1, "finger": 1, "down": [0.5]}]})",
        R"({"events": [{"at": 1, "finger": "a", "up": [0.5, 0.5]}]})",
        R"({"events": [{"from": 0, "to": 1, "finger": 1, "move": [0.5, 0.5]}]})",
        R"({"events": [{"at": 1, "pinch": "wide"}]})",
        R"({"events": [{"at": 1, "pinch": 0.1, "twist": [1]}]})",
    };
    std::vector<std::string> texts(std::begin(bad), std::end(bad));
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
        {"from": 0.3, "to": 0.4, "pointer": [100, 200], "hold": 0}]})"), error);
    ASSERT_TRUE(script) << error;
    test::TestHost host;
    host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "Reader", "components": [{"type": "Hook"}]}]})");
    host->AddSystem(std::make_unique<engine::InputScriptPlayer>(std::move(*script)));
    ASSERT_TRUE(host->LoadScene("S"));
    struct Seen {
        int f1 = 0, rightDown = 0, leftHeldFrames = 0, verticalFrames = 0;
        glm::vec2 pointer{0};
    } seen;
    host->Find("Reader")->GetComponent<test::Hook>()->onFrame = [&](test::Hook& h) {
        const engine::Input& in = h.GetHost().GetInput();
        seen.f1 += in.GetKeyDown(engine::Key::F1);
        seen.rightDown += in.GetPointerButtonDown(1);
        seen.leftHeldFrames += in.GetPointerButton(0);
        seen.verticalFrames += in.GetAxis("Vertical") == 1.0f;
        if (in.GetPointerButtonDown(1)) seen.pointer = in.PointerPosition();
    };
    host.Run(90);
    EXPECT_EQ(seen.f1, 1);
    EXPECT_EQ(seen.rightDown, 1);
    EXPECT_EQ(seen.pointer, glm::vec2(640, 360));
    EXPECT_NEAR(seen.leftHeldFrames, 6, 1);
    EXPECT_NEAR(seen.verticalFrames, 30, 1);
    EXPECT_EQ(host->GetInput().GetAxis("Vertical"), 0.0f);
}

}  // namespace
