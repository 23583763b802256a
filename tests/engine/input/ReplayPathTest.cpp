#include <gtest/gtest.h>

#include <string>

#include "engine/input/Replay.h"

namespace {

// A replay carries the files of the data folder it started from and writes them into a fresh
// one: only plain relative names may pass, whatever climbs out or names something else must not.
TEST(ReplayPath, OnlyPlainNamesInsideTheDataFolderPass) {
    const struct {
        std::string path;
        bool passes;
    } cases[] = {
        {"settings.txt", true},     {"saves/Save.json", true},  {"..ves/Player.json", true},
        {"a.b-c_d/e", true},        {"", false},                {"/etc/passwd", false},
        {"../settings.txt", false}, {"saves/../../x", false},   {"saves/..", false},
        {"./settings.txt", false},  {"saves//Save.json", false}, {"saves/", false},
        {"two words", false},       {"back\\slash", false},     {std::string(257, 'a'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Replay::IsDataPath(c.path), c.passes) << '"' << c.path << '"';
}

}  // namespace
