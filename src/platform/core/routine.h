#pragma once
// Timed routines: C++20 coroutines that wait on the frame clock. A routine runs to its first wait the moment
// it is started and is resumed by the engine; it belongs to a component and ends with it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/component_pool.h"

namespace qh {

enum class WaitKind : uint8_t { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, FixedStep };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    // Frames come from pools by size: starting a routine is common enough (every delayed call, every fade)
    // that a heap block per start shows.
    static void* operator new(std::size_t size) { return AllocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) { FreeRoutineFrame(frame, size); }
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }  // game logic never throws
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

// The waits. Each records what it waits for in the promise; the engine files the routine accordingly.
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = request; }
  void await_resume() const noexcept {}
};

// N seconds of scaled time. Zero or less still waits one frame.
inline WaitAwaiter Seconds(double s) {
  return {{WaitKind::ScaledSeconds, s}};
}
// N seconds of real time, unaffected by the time scale.
inline WaitAwaiter RealSeconds(double s) {
  return {{WaitKind::RealSeconds, s}};
}
inline WaitAwaiter NextFrame() {
  return {{WaitKind::NextFrame, 0}};
}
inline WaitAwaiter EndOfFrame() {
  return {{WaitKind::EndOfFrame, 0}};
}
inline WaitAwaiter FixedStep() {
  return {{WaitKind::FixedStep, 0}};
}

// Identifies one started routine; stale handles are ignored.
struct RoutineHandle {
  uint32_t slot = 0;  // slot + 1
  uint32_t generation = 0;
  explicit operator bool() const { return slot != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace qh
