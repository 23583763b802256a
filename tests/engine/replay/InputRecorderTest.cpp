#include <gtest/gtest.h>

#include <functional>

#include "engine/input/InputScript.h"
#include "engine/replay/InputScriptPlayer.h"
#include "engine/replay/InputRecorder.h"
#include "support/Probe.h"
#include "support/TestHost.h"

namespace {

// What game code saw of the input in each frame.
std::vector<std::string> Trace(test::TestHost& host, int frames, const std::function<void(int, engine::Input&)>& feed) {
    host.WriteAsset("scenes/S.json", R"({"objects": [{"name": "Reader", "components": [{"type": "Hook"}]}]})");
    EXPECT_TRUE(host->LoadScene("S"));
    std::vector<std::string> trace;
    host->Find("Reader")->GetComponent<test::Hook>()->onFrame = [&](test::Hook& h) {
        const engine::Input& in = h.GetHost().GetInput();
        std::string line;
        for (int k = 0; k < int(engine::Key::Count); ++k) {
            if (in.GetKeyDown(engine::Key(k))) line += std::string(engine::KeyName(engine::Key(k))) + " ";
            if (in.GetKey(engine::Key(k))) line += "held " + std::string(engine::KeyName(engine::Key(k))) + " ";
        }
        for (int b = 0; b < engine::Input::kButtons; ++b)
            line += std::to_string(in.GetPointerButtonDown(b)) + std::to_string(in.GetPointerButton(b));
        line += " " + std::to_string(in.PointerPosition().x) + "," + std::to_string(in.PointerPosition().y);
        for (const char* axis : {"Horizontal", "Vertical", "CameraTurn", "CameraZoom", "Scroll"})
            line += " " + std::to_string(in.GetAxis(axis));
        trace.push_back(line);
    };
    for (int f = 0; f < frames; ++f) {
        feed(f, host->GetInput());
        host.Run(1);
    }
    return trace;
}

// Played back, a recording gives game code the same input in the same frames: a click let go
// within one frame, a held drag, keys tapped and held (one let go and pressed again between
// two frames, one still held at the end), axes changing mid-way, the camera's axes of one
// frame each and a scroll.
TEST(InputRecorder, ARecordingPlaysBackFrameForFrame) {
    test::TestHost live;
    auto& recorder = live->AddSystem(std::make_unique<engine::InputRecorder>());
    const auto original = Trace(live, 40, [](int f, engine::Input& in) {
        if (f == 3) in.PressKey(engine::Key::Escape);
        if (f == 4) in.ReleaseKey(engine::Key::Escape);
        if (f == 5) {
            in.SetPointer({10, 20});
            in.PressButton(0);
            in.ReleaseButton(0);
        }
        if (f >= 8 && f < 20) {
            in.SetPointer({float(f), 30});
            if (f == 8) in.PressButton(1);
        }
        if (f == 20) in.ReleaseButton(1);
        in.SetAxis("Vertical", f >= 10 && f < 25 ? (f < 15 ? 1.0f : -0.5f) : 0.0f);
        if (f == 30) in.PressKey(engine::Key::Num5);
        if (f == 12) in.PressKey(engine::Key::Q);
        if (f == 16) {
            in.ReleaseKey(engine::Key::Q);
            in.PressKey(engine::Key::Q);
        }
        if (f == 22) in.ReleaseKey(engine::Key::Q);
        if (f == 33) in.PressKey(engine::Key::E);
        in.SetAxis("CameraTurn", f >= 6 && f < 9 ? 0.25f * float(f - 5) : 0.0f);
        in.SetAxis("CameraZoom", f == 14 ? -1.0f : f == 15 ? 0.5f : 0.0f);
        in.SetAxis("Scroll", f == 26 ? 1.0f : 0.0f);
    });
    std::string error;
    auto script = engine::InputScript::Parse(recorder.Script(), error);
    ASSERT_TRUE(script) << error;
    test::TestHost replay;
    replay->AddSystem(std::make_unique<engine::InputScriptPlayer>(std::move(*script)));
    EXPECT_EQ(Trace(replay, 40, [](int, engine::Input&) {}), original);
    EXPECT_EQ(recorder.FrameTimes(), engine::Json::parse("[[0.01666666753590107, 40]]"));
}

}  // namespace
