/*
 * Checks what becomes of stored settings and key bindings that are out of range, in conflict or
 * changed during play. The tests work on a temporary data directory, which is what carries state
 * from one run to the next. Order matters: damaged values are written before a run starts, and the
 * log or a second run is looked at after the first has shut down.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/replay/KeyBindings.h"
#include "engine/settings/Settings.h"
#include "game/ui/GameSettings.h"
#include "support/TestHost.h"

namespace {

using ::testing::HasSubstr;

// A run of the game on one data directory; the next run finds what this one stored.
struct GameRun {
    explicit GameRun(const std::filesystem::path& data) : host(test::MakeTestHost(HOMESTEAD_ASSETS_DIR, data, 1)) {}
    // Shutdown comes with the end of the scope, so tests put a run in its own block before they
    // read its files or start another.
    ~GameRun() { host->Shutdown(); }
    engine::KeyBindings& Keys() { return *host->FindSystem<engine::KeyBindings>(); }
    std::unique_ptr<engine::Host> host;
};

// Writes through a settings object of its own and flushes it, so the values are on disk before a
// host opens the same directory.
void Store(const std::filesystem::path& data, const std::vector<std::pair<std::string, int>>& values) {
    engine::Log log;
    engine::Settings settings(data / "settings.txt", log);
    for (const auto& [key, value] : values) settings.SetInt(key, value);
    ASSERT_TRUE(settings.Flush());
}

std::vector<std::string> LinesOf(const std::filesystem::path& data) {
    std::ifstream in(data / "homestead.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(GameSettings, EveryDamagedKeyIsClampedWithOneLineAndNoSaveIsTouched) {
    test::TempDir data;
    std::vector<std::pair<std::string, int>> damaged{{"key.Jump", 5000}};
    // The parity of the key's length picks the direction of the damage: a key of 11 characters is
    // stored 1000 above its maximum and must read back as the maximum, one of 8 is stored 1000
    // below its minimum.
    for (const auto& spec : Sim::GameSettings::Specs())
        damaged.emplace_back(std::string(spec.key), spec.key.size() % 2 ? spec.maximum + 1000 : spec.minimum - 1000);
    Store(data.Path(), damaged);
    std::filesystem::create_directories(data.Path() / "saves");
    std::ofstream(data.Path() / "saves" / "Save.json") << "[]";
    {
        GameRun run(data.Path());
        engine::Settings& s = run.host->GetSettings();
        for (const auto& spec : Sim::GameSettings::Specs())
            EXPECT_EQ(s.GetInt(spec.key), spec.key.size() % 2 ? spec.maximum : spec.minimum) << spec.key;
        EXPECT_EQ(run.Keys().BoundKey("Jump"), engine::Key::Space);
    }
    const auto lines = LinesOf(data.Path());
    for (const auto& [key, value] : damaged) {
        // The quotes keep a key from being counted inside a longer one.
        const auto named = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find("\"" + key + "\"") != std::string::npos;
        });
        EXPECT_EQ(named, 1) << key;
    }
    std::ifstream save(data.Path() / "saves" / "Save.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(save), {}), "[]");
}

TEST(GameSettings, KeyBindingsRefuseConflictsAndSurviveARestart) {
    test::TempDir data;
    {
        GameRun run(data.Path());
        engine::KeyBindings& keys = run.Keys();
        // F belongs to Use, so Bind returns that action's name and changes nothing; nullopt
        // reports success.
        EXPECT_EQ(keys.Bind("Jump", engine::Key::F, run.host->GetSettings()), "Use");
        EXPECT_EQ(keys.BoundKey("Jump"), engine::Key::Space);
        EXPECT_EQ(keys.Bind("Jump", engine::Key::J, run.host->GetSettings()), std::nullopt);
        EXPECT_TRUE(Sim::GameSettings::Set(run.host->GetSettings(), "musicVolume", 250));
    }
    GameRun again(data.Path());
    engine::KeyBindings& keys = again.Keys();
    EXPECT_EQ(keys.BoundKey("Jump"), engine::Key::J);
    EXPECT_EQ(keys.Translate(engine::Key::J), engine::Key::Space) << "game code still reads Space";
    EXPECT_EQ(keys.Translate(engine::Key::Space), std::nullopt) << "Space no longer jumps";
    EXPECT_EQ(keys.Translate(engine::Key::Z), engine::Key::Z);
    EXPECT_EQ(Sim::GameSettings::Get(again.host->GetSettings(), "musicVolume"), 100) << "stored clamped";
}

TEST(GameSettings, TwoActionsOnOneStoredKeyGiveTheDefaults) {
    test::TempDir data;
    // Either value is a valid key alone. Together they clash, so both actions fall back to their
    // defaults and one log line covers the pair.
    Store(data.Path(), {{"key.Jump", int(engine::Key::J)}, {"key.Use", int(engine::Key::J)}});
    {
        GameRun run(data.Path());
        EXPECT_EQ(run.Keys().BoundKey("Jump"), engine::Key::Space);
        EXPECT_EQ(run.Keys().BoundKey("Use"), engine::Key::F);
    }
    const auto lines = LinesOf(data.Path());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("default keys") != std::string::npos; }),
              1);
}

}  // namespace
