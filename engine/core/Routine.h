#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Error.h"
#include "engine/core/Time.h"

namespace engine {

// The shared state of an asynchronous operation (a save or a load). Completed on the main
// thread only: the library that does the work elsewhere posts the completion to the host's
// main-thread queue.
struct AsyncStateBase {
    bool done = false;
    std::string error;  // empty on success
    virtual ~AsyncStateBase() = default;
};

template <class T>
struct AsyncState : AsyncStateBase {
    std::optional<T> value;
    void Succeed(T v) {
        value = std::move(v);
        done = true;
    }
    void Fail(std::string message) {
        error = std::move(message);
        done = true;
    }
};

template <>
struct AsyncState<void> : AsyncStateBase {
    void Succeed() { done = true; }
    void Fail(std::string message) {
        error = std::move(message);
        done = true;
    }
};

// What a routine waits for between two of its steps.
struct Wait {
    enum class Kind : std::uint8_t { None, Seconds, NextFrame, EndOfFrame, Async };
    Kind kind = Kind::None;
    double until = 0;                       // Seconds: game time to resume at or after
    std::uint64_t frame = 0;                // the frame in which the wait began
    std::shared_ptr<AsyncStateBase> async;  // Async: the operation
};

// A routine: a C++20 coroutine stepped by the host on the main thread.
//   Routine Tick() { for (;;) { DoTick(); co_await WaitSeconds(0.05f); } }
//   StartRoutine(Tick());
class Routine {
public:
    struct promise_type {
        // The clocks a wait is measured on; whoever steps the routine sets them before it starts.
        const Time* clock = nullptr;
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (_handle) _handle.destroy();
    }
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

// Awaitables. Each records its wait in the routine's promise; the scheduler does the rest.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

void SuspendOnAsync(Routine::Handle h, std::shared_ptr<AsyncStateBase> state);

// An asynchronous operation's result as game code sees it. co_await gives the value, or
// throws engine::Error when the operation failed (which ends the routine and logs).
template <class T>
class Async {
public:
    Async() : _state(std::make_shared<AsyncState<T>>()) {}
    explicit Async(std::shared_ptr<AsyncState<T>> state) : _state(std::move(state)) {}

    const std::shared_ptr<AsyncState<T>>& State() const { return _state; }
    bool IsDone() const { return _state->done; }

    bool await_ready() const noexcept { return _state->done; }
    void await_suspend(Routine::Handle h) const { SuspendOnAsync(h, _state); }
    T await_resume() const {
        if (!_state->error.empty()) throw Error(_state->error);
        if constexpr (!std::is_void_v<T>) return std::move(*_state->value);
    }

private:
    std::shared_ptr<AsyncState<T>> _state;
};

}  // namespace engine
