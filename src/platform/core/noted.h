#pragma once
// A field something else keeps a copy of (the physics world holds a collider's size and its object's layer).
// Every write, in code or by name (the reflection writes through operator=), calls the owner's NoteWrite(),
// so the copy is brought up to date when it changed instead of being compared with the field at every step.
// Reads are the plain value.
#include <utility>

namespace qh {

template <class T, class Owner>
class Noted {
 public:
  Noted(Owner* owner, T value) : value_(std::move(value)), owner_(owner) {}
  // The owner is the one it was made for: a copy takes only the value.
  Noted(const Noted&) = delete;
  Noted& operator=(const Noted& other) { return *this = other.value_; }
  Noted& operator=(const T& value) {
    value_ = value;
    owner_->NoteWrite();
    return *this;
  }
  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_;
  Owner* owner_;
};

}  // namespace qh
