#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

// What an Android package would carry: every file of the game's data, listed in the manifest
// with its size, and enough for the game to start from it in place of the folder it was
// built with.
TEST(PackAssets, PacksEveryFileAndTheGamePlaysFromThePack) {
    test::TempDir dir;
    const fs::path packed = dir.Path() / "assets", data = dir.Path() / "data";
    const fs::path source = fs::path(HOMESTEAD_ASSETS_DIR);
    const std::string pack = "python3 " + (source.parent_path() / "scripts" / "pack-assets").string() + " " +
                             packed.string() + " " + source.string() + " > /dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0) << pack;

    std::set<std::string> listed;
    std::ifstream manifest(packed / "assets.manifest");
    for (std::string line; std::getline(manifest, line);) {
        std::istringstream fields(line);
        std::string path, digest;
        std::uintmax_t size = 0;
        ASSERT_TRUE(std::getline(fields, path, '\t') && fields >> size >> digest) << line;
        EXPECT_EQ(fs::file_size(packed / path), size) << path;
        EXPECT_EQ(digest.size(), 64u) << path;
        listed.insert(path);
    }
    for (const auto& entry : fs::recursive_directory_iterator(source, fs::directory_options::follow_directory_symlink))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') {
            EXPECT_TRUE(listed.count(fs::relative(entry.path(), source).generic_string())) << entry.path();
        }

    const fs::path log = dir.Path() / "run.log";
    const std::string run = std::string(HOMESTEAD_BINARY) + " --headless --quiet --scene World --seconds 1 --assets " +
                            packed.string() + " --data-dir " + data.string();
    ASSERT_TRUE(test::RunLogged(run, log));
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    EXPECT_EQ(text.str().find("cannot load"), std::string::npos) << text.str();
}

}  // namespace
