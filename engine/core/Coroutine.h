// Timed sequences as C++20 coroutines, owned by a component and resumed by the world's scheduler.
//
//   Coroutine Countdown(CountdownPanel* self) {   // pass what it needs by value or pointer
//       co_await WaitForSeconds{1.0f};            // scaled game time
//       co_await WaitForEndOfFrame{};             // after this frame has rendered
//       co_await WaitUntil{[self] { return self->ready; }};
//       co_await NextFrame{};
//       co_await Other(self);                     // run a nested sequence to its end
//   }
//   startCoroutine(Countdown(this));
//
// Do not write a capturing lambda as a coroutine, and take no reference parameters: the frame
// outlives the call that created it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Coroutine;

struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForEndOfFrame {};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

// What a suspended coroutine is waiting for; read by the scheduler.
struct CoroutineWait {
    enum class Kind { None, NextFrame, Seconds, EndOfFrame, Until, Child };
    Kind kind = Kind::None;
    double until = 0.0;      // Seconds: game time at which to resume
    std::int64_t frame = 0;  // NextFrame: the frame it was suspended in
    std::function<bool()> condition;
    std::coroutine_handle<> child;  // Child: the nested coroutine being run
};

class Coroutine {
  public:
    struct promise_type {
        CoroutineWait wait;
        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type() {
            if (wait.child) wait.child.destroy();
        }
        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(Coroutine&& child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { destroy(); }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

  private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies a started coroutine so that it can be stopped; 0 is "none".
using CoroutineId = std::uint64_t;

}  // namespace engine
