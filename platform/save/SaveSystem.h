#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Routine.h"
#include "engine/scene/System.h"
#include "engine/data/Json.h"
#include "platform/save/SaveCodec.h"
#include "platform/save/SaveFolder.h"

namespace engine {
class Host;
class MainThreadQueue;
}  // namespace engine

namespace platform {

// Asynchronous saves: a value stored as JSON under an identifier (a file name in the data
// directory's saves/ folder) and loaded back into a given type. The file work runs on one
// worker thread, in the order the operations were asked for, so a save or load of an
// identifier always sees every earlier save of it finished, across scene changes too (the
// system lives as long as the host). Completions go through the host's main-thread queue and
// resume their routines in frame step 5. Game code finds it with SaveSystem::Of(host).
//
//   co_await saves.Save("Player.json", position);
//   glm::vec3 p = co_await saves.Load<glm::vec3>("Player.json");   // throws engine::Error on failure
class SaveSystem : public engine::System {
public:
    explicit SaveSystem(engine::Host& host);
    ~SaveSystem() override;
    // The host's save system; throws engine::Error for a host that has none installed.
    static SaveSystem& Of(const engine::Host& host);
    SaveSystem(const SaveSystem&) = delete;
    SaveSystem& operator=(const SaveSystem&) = delete;

    // The value is copied inside this call, so the file gets it as it is now; the worker turns
    // the copy into JSON, which keeps that work off the frame. A type's conversion must
    // therefore depend on the value alone.
    template <class T>
    engine::Async<void> Save(const std::string& identifier, T value);
    engine::Async<void> SaveJson(const std::string& identifier, engine::Json value);

    // Fails when nothing was saved under the identifier, or when the file does not parse into
    // T; a damaged file is left as it is, for the next save to replace.
    template <class T>
    engine::Async<T> Load(const std::string& identifier);

    // Blocks until every operation asked for so far has done its file work and posted its
    // completion (which the next drain of the main-thread queue delivers).
    void WaitIdle();
    // Lockstep: each frame waits, just before its completions are delivered, for everything
    // asked for until then, so the frame in which an operation finishes depends on the
    // game alone. Headless runs on the fixed clock use it to stay reproducible; play does
    // not, since it would let the disk stall frames.
    void SetLockstep(bool lockstep) { _lockstep = lockstep; }
    void Frame(engine::Host& host, float deltaTime) override;
    // The application quits: every pending save reaches its file first.
    void Shutdown(engine::Host& host) override;

    const std::filesystem::path& Directory() const { return _directory; }

private:
    // What the worker hands back: the error, or for a load the parsed file.
    struct Outcome {
        std::string error;
        engine::Json value;
    };
    struct Job {
        std::string identifier;
        bool save = false;
        std::function<engine::Json()> encode;    // a save's content, made on the worker
        std::function<void(Outcome&)> complete;  // runs on the main thread
    };

    engine::Async<void> SaveEncoded(const std::string& identifier, std::function<engine::Json()> encode);
    void Enqueue(Job job);
    void Work();
    Outcome Perform(const Job& job) const;
    // Fails at once, without file work, an operation the system cannot take.
    bool Refused(const char* verb, const std::string& identifier, engine::AsyncStateBase& state) const;
    static std::string DamagedMessage(const std::string& identifier, std::string_view why);

    engine::MainThreadQueue& _mainThread;
    std::filesystem::path _directory;  // empty: no data directory, every operation fails
    SaveFolder _folder;
    bool _lockstep = false;

    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<Job> _jobs;
    std::size_t _unfinished = 0;  // queued or being worked on
    bool _stopping = false;
    std::thread _worker;  // started with the first operation
};

template <class T>
engine::Async<void> SaveSystem::Save(const std::string& identifier, T value) {
    return SaveEncoded(identifier, [value = std::move(value)] { return SaveCodec<T>::ToJson(value); });
}

template <class T>
engine::Async<T> SaveSystem::Load(const std::string& identifier) {
    engine::Async<T> result;
    if (Refused("Load", identifier, *result.State())) return result;
    Job job;
    job.identifier = identifier;
    job.complete = [state = result.State(), identifier](Outcome& outcome) {
        if (!outcome.error.empty()) {
            state->Fail(std::move(outcome.error));
            return;
        }
        try {
            state->Succeed(SaveCodec<T>::FromJson(outcome.value));
        } catch (const std::exception& e) {
            state->Fail(DamagedMessage(identifier, e.what()));
        }
    };
    Enqueue(std::move(job));
    return result;
}

}  // namespace platform
