#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace dv {

// A timed sequence: a coroutine owned by a behaviour that waits in game time, real time, for
// the next frame or for a condition. Start it with Behaviour::startSequence; it runs at once
// up to its first wait, then resumes in the frame's sequence step. Awaiting another Sequence
// runs that one to its end first.
class Sequence {
 public:
  struct Wait {
    enum class Kind { None, NextFrame, Game, Real, Until };
    Kind kind = Kind::None;
    double until = 0;        // deadline in Time::game or Time::real
    int64_t afterFrame = 0;  // resumes only in a later frame than this one
    std::function<bool()> condition;
  };

  struct promise_type {
    Wait wait;
    std::coroutine_handle<promise_type> child;  // the sequence this one awaits

    Sequence get_return_object() {
      return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // A finished sequence stays suspended at its end: the world resumes the one awaiting it.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence runs it inside the awaiting one. The awaiting one suspends, and the
  // world's resumption loop goes on with the awaited one at once; no coroutine resumes another
  // directly, so the browser build needs no tail calls.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(Handle awaiting) noexcept { awaiting.promise().child = handle_; }
  void await_resume() const noexcept {}

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What a sequence can wait for.
struct WaitAwaiter {
  Sequence::Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

// Waits this many seconds of game time (stands still while the time scale is 0).
WaitAwaiter waitGame(double seconds);
// Waits this many seconds of real time.
WaitAwaiter waitReal(double seconds);
// Resumes in the next frame.
WaitAwaiter nextFrame();
// Resumes in the first later frame in which the condition holds.
WaitAwaiter waitUntil(std::function<bool()> condition);

}  // namespace dv
