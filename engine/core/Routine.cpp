/*
 * Suspending fills in the wait record of the routine's promise and does nothing more; whoever
 * steps the routine reads it to decide when to resume. The promise's clock must be set by then, as
 * it is used unchecked.
 */
#include "engine/core/Routine.h"

namespace engine {

namespace {
Routine::promise_type& PromiseOf(Routine::Handle h) { return h.promise(); }
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = PromiseOf(h);
    // The deadline is fixed on suspending: 0.5 seconds awaited at time 12 gives 12.5.
    p.wait = {Wait::Kind::Seconds, p.clock->time + double(seconds), p.clock->frameCount, nullptr};
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = PromiseOf(h);
    p.wait = {Wait::Kind::NextFrame, 0, p.clock->frameCount, nullptr};
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    auto& p = PromiseOf(h);
    p.wait = {Wait::Kind::EndOfFrame, 0, p.clock->frameCount, nullptr};
}

void SuspendOnAsync(Routine::Handle h, std::shared_ptr<AsyncStateBase> state) {
    auto& p = PromiseOf(h);
    // The record shares ownership, so the operation's state lives as long as the wait does.
    p.wait = {Wait::Kind::Async, 0, p.clock->frameCount, std::move(state)};
}

}  // namespace engine
