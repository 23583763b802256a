/*
 * Exercises saving and loading by identifier, where a worker does the encoding and file access and
 * the main thread delivers the results. Save and Load return a handle at once; WaitIdle waits for
 * the worker, and a frame, or a Drain of the main thread queue, then marks the handle done.
 * Requests take effect in the order they were made, which lets a load follow a save without
 * waiting. Beyond the normal path, the tests cover damaged files, refused identifiers, scene
 * changes, shutdown, a process killed while writing and two writers on one file.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Host.h"
#include "platform/save/SaveSystem.h"
#include "support/Probe.h"
#include "support/TestHost.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Reads the bytes unchanged, so that a kept file can be compared exactly with what was written. A
// file that is missing or empty gives an empty string.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SaveSystemTest : public ::testing::Test {
protected:
    platform::SaveSystem& Saves() { return *host->FindSystem<platform::SaveSystem>(); }
    // An empty identifier gives the save folder itself, which some tests use to create it or to
    // check that it does not exist.
    std::filesystem::path File(const std::string& identifier) { return host.DataDir() / "data" / "saves" / identifier; }
    // Lets the worker finish everything asked for, then one frame delivers the completions.
    void Settle() {
        Saves().WaitIdle();
        host.Run(1);
    }
    template <class T>
    T Loaded(const std::string& identifier) {
        // Settling also finishes whatever was asked for before this load, so earlier saves are
        // complete when the value is returned.
        auto load = Saves().Load<T>(identifier);
        Settle();
        EXPECT_TRUE(load.IsDone());
        EXPECT_EQ(load.State()->error, "");
        // A failed load has no value; the default stands in so that the test records its failures
        // and goes on instead of reading an empty optional.
        return load.State()->value.value_or(T{});
    }
    template <class T>
    std::string LoadError(const std::string& identifier) {
        auto load = Saves().Load<T>(identifier);
        Settle();
        EXPECT_TRUE(load.IsDone());
        return load.State()->error;
    }

    test::TestHost host;
};

TEST_F(SaveSystemTest, ValuesComeBackEqualAndALoadRightAfterASaveReadsTheNewContent) {
    // 0.1f has no exact binary form, so exact equality afterwards requires the stored text to keep
    // enough digits to restore the same float.
    Saves().Save("Player.json", glm::vec3(1.5f, -2.25f, 0.1f));
    EXPECT_EQ(Loaded<glm::vec3>("Player.json"), glm::vec3(1.5f, -2.25f, 0.1f));

    // Neither save has reached its file when the load is asked for; the load still sees the last.
    Saves().Save("save.json", std::string("2"));
    auto save = Saves().Save("save.json", std::string("3"));
    auto load = Saves().Load<std::string>("save.json");
    Settle();
    EXPECT_TRUE(save.IsDone() && save.State()->error.empty());
    EXPECT_EQ(load.State()->value, "3");

    const engine::Json records = engine::Json::parse(R"([{"Id": "a", "Amount": 5}, {"Id": "b", "Amount": 1}])");
    Saves().SaveJson("Save.json", records);
    EXPECT_EQ(Loaded<engine::Json>("Save.json"), records);
    EXPECT_EQ(Loaded<std::string>("save.json"), "3") << "identifiers differing in case are two files";
    EXPECT_TRUE(test::WorkingFilesIn(File("save.json").parent_path()).empty()) << "no working file stays behind";
}

TEST_F(SaveSystemTest, CompletionsWaitForTheMainThreadQueue) {
    auto save = Saves().Save("a", 1);
    // Once the worker is idle the file exists, so a handle that is still not done cannot be put
    // down to a slow worker: only the delivery is outstanding.
    Saves().WaitIdle();
    EXPECT_FALSE(save.IsDone()) << "the worker posts; only the frame delivers";
    EXPECT_TRUE(std::filesystem::exists(File("a")));
    host.Run(1);
    EXPECT_TRUE(save.IsDone());
}

TEST_F(SaveSystemTest, InLockstepEveryOperationFinishesInTheFrameThatAskedForIt) {
    Saves().SetLockstep(true);
    std::vector<std::uint64_t> frames;
    host.WriteAsset("scenes/A.json", R"({"objects": [{"name": "Owner", "components": [{"type": "Hook"}]}]})");
    ASSERT_TRUE(host->LoadScene("A"));
    auto* owner = host->Find("Owner")->GetComponent<test::Hook>();
    owner->onFrame = [&](test::Hook& self) {
        // Starts the routine in one frame only; without this test each frame would start another
        // and add more entries to frames.
        if (host->GetTime().frameCount != 2) return;
        // The lambda takes what it needs as parameters and captures nothing. The lambda object is
        // gone once the call returns, while the coroutine goes on and keeps its parameters in its
        // own frame; captures would be dangling after the first co_await.
        self.StartRoutine([](platform::SaveSystem& saves, const engine::Host& h, std::vector<std::uint64_t>& out)
                              -> engine::Routine {
            co_await saves.Save("a", 1);
            out.push_back(h.GetTime().frameCount);
            (void)co_await saves.Load<int>("a");
            out.push_back(h.GetTime().frameCount);
        }(Saves(), *host, frames));
    };
    host.Run(4);
    // The save, asked in frame 2's updates, is delivered in that frame; the load the routine
    // then asks for, after that frame's wait, in the next.
    EXPECT_THAT(frames, ElementsAre(2u, 3u));
}

TEST_F(SaveSystemTest, LoadsThatCannotBeReadFailAndLeaveTheFileForTheNextSave) {
    EXPECT_EQ(LoadError<glm::vec3>("Player.json"), "Load \"Player.json\": nothing saved under this identifier yet");

    struct Case {
        const char* content;
        const char* why;
    };
    // The last two cases give the same reason: a boolean is not taken as a number, and a missing
    // member is reported like one of the wrong type.
    const Case cases[] = {
        {"{\"x\": 1, \"y\": 2", "syntax error"},                // cut short
        {"", "unexpected end of input"},                         // empty
        {"\"3\"", "a position must be an object"},               // another type
        {"{\"x\": 1, \"y\": true, \"z\": 3}", "\"y\" must be a number"},
        {"{\"x\": 1, \"z\": 3}", "\"y\" must be a number"},
    };
    // Nothing has been saved yet, so the folder does not exist, and opening a file for writing
    // would not create it.
    std::filesystem::create_directories(File(""));
    for (const Case& c : cases) {
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the load is asked for.
        std::ofstream(File("Player.json"), std::ios::binary | std::ios::trunc) << c.content;
        const std::string error = LoadError<glm::vec3>("Player.json");
        EXPECT_THAT(error, HasSubstr("saves/Player.json is damaged")) << c.content;
        EXPECT_THAT(error, HasSubstr(c.why)) << c.content;
        EXPECT_EQ(ReadText(File("Player.json")), c.content) << "a damaged file is kept";
    }
    Saves().Save("Player.json", glm::vec3(4, 5, 6));
    EXPECT_EQ(Loaded<glm::vec3>("Player.json"), glm::vec3(4, 5, 6));
}

// The worker turns the value into JSON; what it saves is the value as it was when the save was
// asked for, and a value JSON cannot hold fails that save alone.
TEST_F(SaveSystemTest, TheWorkerEncodesACopyAndAValueItCannotStoreFailsOnlyThatSave) {
    std::vector<int> values{1, 2};
    Saves().Save("v.json", values);
    // Changed while the save may still be waiting for the worker. Reading back {1, 2} shows that
    // the value was copied during the call.
    values.push_back(3);
    EXPECT_EQ(Loaded<std::vector<int>>("v.json"), (std::vector<int>{1, 2}));

    // The byte 0xff cannot occur in UTF-8, which JSON text requires. The failure shows up in the
    // handle's error, and the earlier v.json is not touched.
    auto bad = Saves().Save("v.json", std::string("\xff not UTF-8"));
    auto next = Saves().Save("w.json", 7);
    Settle();
    EXPECT_THAT(bad.State()->error, HasSubstr("Save \"v.json\": the value cannot be stored"));
    EXPECT_TRUE(next.IsDone() && next.State()->error.empty()) << "the worker goes on";
    EXPECT_EQ(Loaded<std::vector<int>>("v.json"), (std::vector<int>{1, 2})) << "the old file stays";
}

TEST_F(SaveSystemTest, IdentifiersThatAreNotPlainFileNamesAreRefusedAtOnce) {
    // The explicit length keeps the zero byte inside the string, since a plain literal would end
    // at it. The refused names also include a double dot within a name, a space, a tilde and one
    // of 201 characters.
    for (const std::string& identifier : std::vector<std::string>{"", ".", "..", "../Save.json", "a/b", "/tmp/x", "a..b", "Save json",
                                         "Save.json~writing", std::string("a\0b", 3), std::string(201, 'a')}) {
        auto save = Saves().Save(identifier, 1);
        auto load = Saves().Load<int>(identifier);
        // Checked without WaitIdle and without a frame: a refusal is complete when the call
        // returns, unlike an accepted request.
        ASSERT_TRUE(save.IsDone() && load.IsDone()) << identifier;
        EXPECT_THAT(save.State()->error, HasSubstr("Save \"" + identifier + "\": refused"));
        EXPECT_THAT(load.State()->error, HasSubstr("Load \"" + identifier + "\": refused"));
    }
    // Gives a wrongly queued write the time to reach the disk, so the missing folder really shows
    // that none was queued.
    Saves().WaitIdle();
    EXPECT_FALSE(std::filesystem::exists(File(""))) << "nothing was written anywhere";
    for (const char* identifier : {"Save.json", "a-b_c.9", ".hidden"}) {
        Saves().Save(identifier, 7);
        EXPECT_EQ(Loaded<int>(identifier), 7) << identifier;
    }
}

TEST_F(SaveSystemTest, ASaveStartedInOneSceneIsReadByTheNextScenesLoad) {
    host.WriteAsset("scenes/A.json", R"({"objects": [{"name": "Saver", "components": [{"type": "Hook"}]}]})");
    host.WriteAsset("scenes/B.json", R"({"objects": [{"name": "Loader", "components": [{"type": "Hook"}]}]})");
    ASSERT_TRUE(host->LoadScene("A"));
    host.Run(1);
    std::string got;
    // Scene B's load is asked for in the frame after A's save, with the save still unfinished.
    host->Find("Saver")->GetComponent<test::Hook>()->onFrame = [&](test::Hook&) {
        Saves().SaveJson("Save.json", engine::Json::array({1, 2, 3}));
        // The change of scene waits for the end of the frame, after which the Saver is gone; its
        // hook therefore runs once and makes just one save.
        host->LoadScene("B");
    };
    host.Run(1);
    auto* loader = host->Find("Loader")->GetComponent<test::Hook>();
    // Set before the Loader's first frame, so that its start, and with it the load, happens in the
    // next Run.
    loader->onStart = [&](test::Hook& self) {
        self.StartRoutine([](platform::SaveSystem& saves, std::string& out) -> engine::Routine {
            out = (co_await saves.Load<engine::Json>("Save.json")).dump();
        }(Saves(), got));
    };
    host.Run(1);
    Settle();
    EXPECT_EQ(got, "[1,2,3]");
}

TEST_F(SaveSystemTest, ShutdownFinishesEveryPendingSave) {
    // The handles are dropped and nothing waits before Shutdown. Each file holds 1000 copies of
    // its own number, so a missing, cut or swapped file would show.
    for (int i = 0; i < 20; ++i) Saves().Save("slot" + std::to_string(i), std::vector<int>(1000, i));
    host->Shutdown();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(engine::Json::parse(ReadText(File("slot" + std::to_string(i)))), engine::Json(std::vector<int>(1000, i)));
}

// A process killed while it writes leaves the file it had before or the one it was writing.
TEST(SaveSystemCrashTest, KillInTheMiddleOfASaveLeavesTheOldOrTheNewFile) {
    test::TempDir data;
    const auto file = data.Path() / "saves" / "Save.json";
    // Large values, so that a write takes long enough to be interrupted.
    const engine::Json first(std::vector<std::string>(20000, "first first first"));
    const engine::Json second(std::vector<std::string>(20000, "second second second"));

    // The fork comes before a Host or SaveSystem is made here, because a child process inherits
    // only the thread that called fork. Each process therefore sets up its own worker.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::HostConfig config;
        config.dataDir = data.Path();
        config.logToFile = false;
        engine::Host host(config);
        host.GetLog().SetEchoToStderr(false);
        platform::SaveSystem saves(host);
        // Runs until the process is killed, so the child never returns into the test and never
        // removes the shared folder. Waiting and draining in each round keep one save in progress
        // at a time and stop completions from piling up.
        for (std::uint64_t i = 0;; ++i) {
            saves.SaveJson("Save.json", i % 2 ? second : first);
            saves.WaitIdle();
            host.GetMainThread().Drain();
        }
    }
    // Wait (bounded) until a complete file exists and the next write is under way, then kill.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool caught = false;
    while (!caught && std::chrono::steady_clock::now() < deadline) {
        // An existing file means that an earlier save was completed, and a working file beside it
        // means that the next one has begun. That write may still finish before the signal
        // arrives, which is why either content is accepted later.
        caught = std::filesystem::exists(file) && !test::WorkingFilesIn(file.parent_path()).empty();
        // Yields instead of sleeping, since a sleep could miss the short time in which the working
        // file exists.
        if (!caught) std::this_thread::yield();
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Checked only after the kill and the wait, so a failure here does not leave the child running
    // in its endless loop.
    ASSERT_TRUE(caught) << "the child never got into a second write";
    ASSERT_TRUE(WIFSIGNALED(status));

    // With exceptions switched off, a cut file parses to a value that equals neither candidate, so
    // the test fails with its message instead of throwing.
    const engine::Json left = engine::Json::parse(ReadText(file), nullptr, false);
    EXPECT_TRUE(left == first || left == second) << "the file is one whole save";

    // The next run reads it and saves over the working file the killed one left behind.
    engine::HostConfig config;
    config.dataDir = data.Path();
    config.logToFile = false;
    engine::Host next(config);
    next.GetLog().SetEchoToStderr(false);
    platform::SaveSystem saves(next);
    // The three requests are queued back to back: the first load reads what the killed process
    // left, and the second reads "third", because the save lies between them. One wait and one
    // drain then deliver the results together.
    auto load = saves.Load<engine::Json>("Save.json");
    saves.SaveJson("Save.json", "third");
    auto reload = saves.Load<std::string>("Save.json");
    saves.WaitIdle();
    next.GetMainThread().Drain();
    EXPECT_TRUE(load.State()->value == first || load.State()->value == second);
    EXPECT_EQ(reload.State()->value, "third");
}

}  // namespace

namespace {

// Two writers of one file (two games, had the lock been got round, or two folders' objects)
// each write a working file of their own: a reader only ever sees one whole save.
TEST(SaveFolderTest, TwoWritersOfOneFileNeverMixIt) {
    test::TempDir data;
    // Equal lengths and different letters mean that a mixture of both writes equals neither
    // string, even when its size is right.
    const std::string a(100000, 'a'), b(100000, 'b');
    platform::SaveFolder first(data.Path()), second(data.Path());
    // Written before the threads start, so the reader may insist on finding the file from its
    // first read on, also while it is being replaced.
    ASSERT_EQ(first.Write("Save.json", a), "");
    std::atomic<bool> done{false};
    auto writer = [&](const platform::SaveFolder& folder, const std::string& text) {
        for (int i = 0; i < 40; ++i) EXPECT_EQ(folder.Write("Save.json", text), "");
    };
    std::thread one(writer, std::cref(first), std::cref(a)), two(writer, std::cref(second), std::cref(b));
    std::thread reader([&] {
        while (!done) {
            const auto read = first.Read("Save.json");
            ASSERT_TRUE(read.found) << read.error;
            ASSERT_TRUE(read.text == a || read.text == b) << read.text.size() << " bytes of a mixed or cut file";
        }
    });
    one.join();
    two.join();
    // Set only after both writers are joined, so the reader keeps reading for as long as writes
    // can happen.
    done = true;
    reader.join();
    EXPECT_TRUE(test::WorkingFilesIn(data.Path()).empty());
}

}  // namespace
