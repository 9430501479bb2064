// Coroutine waits: each await records what the scheduler must see before resuming.
#include "engine/core/Coroutine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Each supported co_await goes through an await_transform overload, which clears the previous
// wait, records the new one in the promise and suspends; the scheduler reads that record. An
// exception leaving the body is logged and not rethrown, so the coroutine then reaches its final
// suspend point as if it had ended normally.
void Coroutine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("exception in a coroutine: ") + e.what());
    } catch (...) {
        Log::error("unknown exception in a coroutine");
    }
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
    wait = {};
    wait.kind = CoroutineWait::Kind::Seconds;
    // An absolute deadline: waiting 1.5 seconds at game time 10 stores 11.5.
    wait.until = World::current().clock().time() + w.seconds;
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = {};
    wait.kind = CoroutineWait::Kind::EndOfFrame;
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
    wait = {};
    wait.kind = CoroutineWait::Kind::NextFrame;
    wait.frame = World::current().clock().frameCount();
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitUntil w) {
    wait = {};
    wait.kind = CoroutineWait::Kind::Until;
    wait.condition = std::move(w.condition);
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(Coroutine&& child) {
    wait = {};
    wait.kind = CoroutineWait::Kind::Child;
    // The wait now owns the nested frame; the promise's destructor destroys it if it is still
    // held.
    wait.child = child.release();
    return {};
}

}  // namespace engine
