/*
 * Runs saves and loads on one worker thread and delivers their results through the main thread's
 * queue. A request is first checked by Refused, then queued by Enqueue; Work takes jobs in order,
 * Perform does the encoding, file work and parsing, and the job's complete function is posted back
 * to settle the Async. The mutex guards the job queue, the unfinished count and the stop flag.
 * With a single worker, a load queued after a save of the same identifier reads what that save
 * left.
 */
#include "platform/save/SaveSystem.h"

#include "engine/scene/Host.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/data/JsonText.h"

namespace platform {

namespace {
// nlohmann's messages start with "[json.exception.kind.nnn] ", which says nothing to a reader.
std::string_view WithoutJsonTag(std::string_view message) {
    // "[json.exception.type_error.316] invalid byte" becomes "invalid byte"; a message without the
    // closing "] " is kept whole.
    if (message.starts_with("[json.exception.")) {
        const auto end = message.find("] ");
        if (end != std::string_view::npos) message.remove_prefix(end + 2);
    }
    return message;
}

std::filesystem::path SaveDirectory(const engine::Host& host) {
    // An empty path stands for having no data directory; Refused turns it into an error, so
    // nothing is written relative to the working directory.
    const auto& dataDir = host.GetConfig().dataDir;
    return dataDir.empty() ? std::filesystem::path() : dataDir / "saves";
}
}  // namespace

SaveSystem::SaveSystem(engine::Host& host)
    : _mainThread(host.GetMainThread()), _directory(SaveDirectory(host)), _folder(_directory, host.Files()) {}

SaveSystem::~SaveSystem() {
    {
        // Set under the mutex so that the worker cannot test the flag, miss the change and then
        // sleep through the notification.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    // The worker finishes every queued job before it ends: no save is dropped.
    if (_worker.joinable()) _worker.join();
}

SaveSystem& SaveSystem::Of(const engine::Host& host) {
    SaveSystem* system = host.FindSystem<SaveSystem>();
    if (!system) throw engine::Error("no save system is installed");
    return *system;
}

engine::Async<void> SaveSystem::SaveJson(const std::string& identifier, engine::Json value) {
    // The value is moved out on the call, so this function is good for one call, which is all
    // Perform makes.
    return SaveEncoded(identifier, [value = std::move(value)]() mutable { return std::move(value); });
}

// encode runs later on the worker thread, so whatever it captures must stay alive until then and
// must not be changed meanwhile by other threads.
engine::Async<void> SaveSystem::SaveEncoded(const std::string& identifier, std::function<engine::Json()> encode) {
    engine::Async<void> result;
    // A refused request returns an Async that is already done with its error; no job is queued.
    if (Refused("Save", identifier, *result.State())) return result;
    Job job;
    job.identifier = identifier;
    job.save = true;
    job.encode = std::move(encode);
    job.complete = [state = result.State()](Outcome& outcome) {
        if (outcome.error.empty()) state->Succeed();
        else state->Fail(std::move(outcome.error));
    };
    Enqueue(std::move(job));
    return result;
}

bool SaveSystem::Refused(const char* verb, const std::string& identifier, engine::AsyncStateBase& state) const {
    std::string why;
    if (!SaveFolder::IsIdentifier(identifier))
        why = "refused: an identifier is a file name of letters, digits, '.', '_' and '-', without \"..\"";
    else if (_directory.empty())
        why = "there is no data directory to keep saves in";
    if (why.empty()) return false;
    state.error = std::string(verb) + " \"" + identifier + "\": " + why;
    state.done = true;
    return true;
}

std::string SaveSystem::DamagedMessage(const std::string& identifier, std::string_view why) {
    return "Load \"" + identifier + "\": " + SaveFolder::Label(identifier) + " is damaged (" +
           std::string(WithoutJsonTag(why)) + "); it is kept until the next save replaces it";
}

void SaveSystem::Enqueue(Job job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
        // Counts jobs queued and in progress. The thread starts with the first job; it needs the
        // mutex held here, so it cannot look at the queue too early.
        ++_unfinished;
        if (!_worker.joinable()) _worker = std::thread([this] { Work(); });
    }
    _wake.notify_one();
}

void SaveSystem::Work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        // The queue is tested before stopping ends the loop, so jobs still waiting at destruction
        // are carried out first.
        _wake.wait(lock, [&] { return _stopping || !_jobs.empty(); });
        if (_jobs.empty()) return;  // stopping, and nothing left to do
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        // Released during the file work, so that Enqueue on another thread does not wait for the
        // disk.
        lock.unlock();

        auto outcome = std::make_shared<Outcome>(Perform(job));
        _mainThread.Post([complete = std::move(job.complete), outcome] { complete(*outcome); });

        lock.lock();
        // Lowered only after the result is posted: when WaitIdle returns, the completions are in
        // the main thread's queue, though not necessarily run yet.
        if (--_unfinished == 0) _idle.notify_all();
    }
}

SaveSystem::Outcome SaveSystem::Perform(const Job& job) const {
    Outcome outcome;
    if (job.save) {
        // Ordered JSON keeps members in the order the value wrote them. Converting or dumping
        // can throw (a text that is not UTF-8): that save fails, the worker goes on.
        std::string text;
        try {
            text = job.encode().dump(2) + "\n";
        } catch (const std::exception& e) {
            outcome.error = "Save \"" + job.identifier + "\": the value cannot be stored: " + e.what();
            return outcome;
        }
        const std::string error = _folder.Write(job.identifier, text);
        if (!error.empty()) outcome.error = "Save \"" + job.identifier + "\": " + error;
        return outcome;
    }
    SaveFolder::ReadResult read = _folder.Read(job.identifier);
    if (!read.found) {
        outcome.error = "Load \"" + job.identifier + "\": " + read.error;
        return outcome;
    }
    std::string error;
    outcome.value = engine::ParseJsonText(read.text, &error);
    // Text that does not parse is reported as damage, with the parser's message as the reason; the
    // file is left alone.
    if (outcome.value.is_discarded()) outcome.error = DamagedMessage(job.identifier, error);
    return outcome;
}

// Must not be called from the worker, for instance inside encode: the job running there is still
// counted, so the wait would never end.
void SaveSystem::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [&] { return _unfinished == 0; });
}

void SaveSystem::Frame(engine::Host&, float) {
    // In lockstep each frame waits for the outstanding jobs, so file speed does not decide in
    // which frame a result is posted.
    if (_lockstep) WaitIdle();
}

void SaveSystem::Shutdown(engine::Host&) { WaitIdle(); }

}  // namespace platform
