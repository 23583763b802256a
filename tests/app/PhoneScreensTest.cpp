#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include <algorithm>
#include <cstdlib>

#include "app/Frontend.h"
#include "app/measure/WorldAssets.h"
#include "app/window/Window.h"
#include "engine/scene/Host.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/persistence/Portal.h"
#include "game/survival/ShopCounter.h"
#include "game/ui/MainMenu.h"
#include "game/ui/PauseMenu.h"
#include "app/PictureCompare.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

struct Box {
    std::string name;
    glm::vec2 min, max;  // pixels, origin bottom left
};

bool Overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Below(const engine::GameObject& o, const engine::GameObject& top) {
    for (const engine::GameObject* a = o.Parent(); a; a = a->Parent())
        if (a == &top) return true;
    return false;
}

// Every control a finger can reach: the touch layer's (unless they stepped aside) and the
// interface's live buttons, or only those below `within` (a window over others).
std::vector<Box> Controls(engine::Host& host, const app::TouchControls& touch, glm::vec2 screen,
                          const engine::GameObject* within = nullptr) {
    std::vector<Box> out;
    auto flip = [&](const std::string& name, glm::vec2 a, glm::vec2 b) {
        out.push_back({name, {a.x, screen.y - b.y}, {b.x, screen.y - a.y}});
    };
    if (!touch.Suspended()) {
        const glm::vec2 r(touch.StickRadius());
        if (!touch.StickAside()) flip("stick", touch.StickCentre() - r, touch.StickCentre() + r);
        for (std::size_t i = 0; i < app::TouchControls::kButtons.size(); ++i)
            if (!touch.ButtonAside(i))
                flip(app::TouchControls::kButtons[i].label, touch.ButtonRect(i).min, touch.ButtonRect(i).max);
    }
    const auto* ui = host.FindSystem<engine::UiSystem>();
    host.ForEachComponent<engine::UiButton>([&](engine::UiButton& button) {
        const auto* rect = button.Object().GetComponent<engine::UiRect>();
        if (!rect || (within && !Below(button.Object(), *within))) return;
        const engine::ScreenRect s = rect->GetScreenRect();
        // Only what takes a finger there now: not a button of a closed window.
        const engine::GameObject* hit = ui->WidgetAt(s.Center());
        if (hit && (hit == &button.Object() || hit->GetComponentInParent<engine::UiButton>() == &button))
            out.push_back({"UI/" + button.Object().Name(), s.min, s.Max()});
    });
    return out;
}

// On one screen: every control is on it, at least 7 mm at the density assumed for a phone
// (its height taken as 68 mm), and none lies on another (the touch layer's take the finger).
void CheckControls(const char* screenName, const std::vector<Box>& controls, glm::vec2 screen) {
    SCOPED_TRACE(screenName);
    const float minimum = app::TouchControls::kMinimumMillimetres * screen.y / app::TouchControls::kAssumedHeightMillimetres;
    EXPECT_TRUE(std::any_of(controls.begin(), controls.end(), [](const Box& b) { return b.name.starts_with("UI/"); }))
        << "the screen is up";
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Box& a = controls[i];
        EXPECT_TRUE(a.min.x >= 0 && a.min.y >= 0 && a.max.x <= screen.x && a.max.y <= screen.y) << a.name << " is cut off";
        EXPECT_GE(std::min(a.max.x - a.min.x, a.max.y - a.min.y), minimum - 0.5f) << a.name << " under 7 mm";
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(Overlap(a, controls[j])) << a.name << " overlaps " << controls[j].name;
    }
}

// A finger event at a point of the interface (pixels from the bottom left).
SDL_Event FingerAt(Uint32 type, glm::vec2 at, glm::vec2 screen) {
    SDL_Event e{};
    e.type = e.tfinger.type = type;
    e.tfinger.fingerId = 9;
    e.tfinger.x = at.x / screen.x;
    e.tfinger.y = 1 - at.y / screen.y;
    return e;
}

struct Screens {
    app::Image farm, bag, crafting;
};

// The world on a phone's screen with the touch controls up: the farm, the bag, the crafting
// screen; the layout of the farm is checked as it is drawn.
Screens Draw(glm::ivec2 size) {
    Screens shots;
    test::TempDir scratch, data;
    std::string error;
    const auto assets = app::PrepareWorldAssets(HOMESTEAD_ASSETS_DIR, 140, scratch.Path() / "assets", error);
    EXPECT_TRUE(assets) << error;
    auto window = app::Window::Open({.size = size, .offscreen = true}, error);
    EXPECT_TRUE(window) << error;
    if (!assets || !window) return shots;
    auto host = test::MakeTestHost(*assets, data.Path(), 1);
    host->GetSettings().SetInt("character_selected", 1);
    {
        app::Frontend frontend(*host, *window, std::nullopt);
        frontend.Input().Touch().Show();
        EXPECT_TRUE(host->LoadScene("World"));
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) frontend.Frame(1.0f / 60);
        };
        const glm::vec2 screen(size);
        frames(5);
        CheckControls("consent", Controls(*host, frontend.Input().Touch(), screen), screen);
        host->FindComponent<Sim::MainMenu>()->CloseGDPR();
        frames(5);
        CheckControls("title menu", Controls(*host, frontend.Input().Touch(), screen), screen);
        test::PressPlay(*host);
        auto key = [&](engine::Key k) {
            host->GetInput().PressKey(k);
            frames(1);
            host->GetInput().ReleaseKey(k);
            frames(40);
        };
        frames(30);
        const std::vector<Box> farm = Controls(*host, frontend.Input().Touch(), screen);
        CheckControls("farm", farm, screen);
        auto named = [&](const char* name) {
            return std::count_if(farm.begin(), farm.end(), [&](const Box& b) { return b.name == name; });
        };
        // The touch layer's Bag and Build stand for the interface's; Shake has no other.
        EXPECT_EQ(named("UI/BagButton") + named("UI/BuildButton"), 0);
        EXPECT_EQ(named("UI/ShakeButton"), 1);
        EXPECT_EQ(named("stick"), 1) << "the touch controls are up on the farm";
        auto touchControls = [](const std::vector<Box>& boxes) {
            return std::count_if(boxes.begin(), boxes.end(), [](const Box& b) { return !b.name.starts_with("UI/"); });
        };
        EXPECT_EQ(touchControls(farm), 7) << "nothing of the farm's interface sends a touch control aside";
        shots.farm = frontend.Capture();
        auto checkWindow = [&](const char* name, engine::Key k) {
            key(k);
            CheckControls(name, Controls(*host, frontend.Input().Touch(), screen), screen);
        };
        checkWindow("bag", engine::Key::I);
        shots.bag = frontend.Capture();
        // A finger on the bag's apples asks what to do with them.
        const engine::GameObject* slot = host->Find("Slot3");
        EXPECT_NE(slot, nullptr);
        if (slot) {
            for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
                frontend.Handle(FingerAt(type, slot->GetComponent<engine::UiRect>()->GetScreenRect().Center(), screen));
                frames(2);
            }
            frames(20);
            // The panel lies over the bag: its own buttons are the ones to reach.
            CheckControls("item actions", Controls(*host, frontend.Input().Touch(), screen, host->Find("ItemActions")), screen);
            key(engine::Key::Escape);
        }
        key(engine::Key::I);
        checkWindow("build menu", engine::Key::B);
        key(engine::Key::B);
        checkWindow("crafting", engine::Key::C);
        shots.crafting = frontend.Capture();
        key(engine::Key::Escape);
        checkWindow("pause menu", engine::Key::Escape);
        auto* pause = host->FindComponent<Sim::PauseMenu>();
        for (const auto& [name, open] : {std::pair{"settings", &Sim::PauseMenu::OpenSettings}, {"controls", &Sim::PauseMenu::OpenControls}}) {
            (pause->*open)();
            frames(5);
            CheckControls(name, Controls(*host, frontend.Input().Touch(), screen), screen);
            pause->Back();
            frames(5);
        }
        key(engine::Key::Escape);
        // The shop's counter sits on its closed window, which no search of active objects finds.
        Sim::ShopCounter* shop = nullptr;
        for (const engine::ObjectRef& child : host->Find("UI")->Children())
            if (child && child->Name() == "Shop") shop = child->GetComponent<Sim::ShopCounter>();
        EXPECT_NE(shop, nullptr);
        if (shop) {
            shop->Open();
            frames(5);
            CheckControls("shop", Controls(*host, frontend.Input().Touch(), screen), screen);
            shop->Close();
            frames(5);
            EXPECT_EQ(touchControls(Controls(*host, frontend.Input().Touch(), screen)), 7) << "back once the window closed";
        }
        // The portal's question, as walking into the portal shows it.
        engine::GameObject* panel = host->FindComponent<Sim::Portal>()->panelPortal.Get();
        EXPECT_NE(panel, nullptr);
        if (panel) {
            panel->SetActive(true);
            frames(2);
            CheckControls("portal", Controls(*host, frontend.Input().Touch(), screen), screen);
        }
        host->Shutdown();
    }
    if (const char* keep = std::getenv("HOMESTEAD_KEEP_PICTURES")) {
        const std::string stem = "phone-" + std::to_string(size.x) + "x" + std::to_string(size.y) + "-";
        for (const auto& [name, picture] : {std::pair{"farm", &shots.farm}, {"bag", &shots.bag}, {"crafting", &shots.crafting}})
            picture->WritePng(fs::path(keep) / (stem + name + ".png"), error);
    }
    return shots;
}

// On a wide phone, a common one and a small one held sideways, on the first screens (consent,
// title), on the farm and in the bag, crafting, build, pause, settings, controls, shop,
// item actions and portal windows: every control is on the screen, at least 7 mm, and none
// lies on another; and the two screens of one shape show the same
// pictures, one merely finer than the other, so the interface scales instead of cropping.
TEST(PhoneScreens, ControlsFitAndScaleOnEveryPhoneSize) {
    Draw({2400, 1080});
    const Screens common = Draw({1280, 720});
    const Screens small = Draw({960, 540});
    for (const auto& [name, a, b] : {std::tuple{"farm", &common.farm, &small.farm}, {"bag", &common.bag, &small.bag},
                                     {"crafting", &common.crafting, &small.crafting}}) {
        const test::PictureDifference d = test::Compare(test::Shrink(*a, 4), test::Shrink(*b, 3));
        EXPECT_LT(d.meanChannel, 3) << name;
        EXPECT_LT(d.farPixels, 0.03) << name;
    }
}

}  // namespace
