#pragma once
// Every engine object (scene objects, components, assets) lives in one table of slots with generations, so a
// reference can tell that its target is gone without owning it.
#include <cstdint>
#include <string>
#include <vector>

namespace qh {

class TypeInfo;

struct ObjectId {
  uint32_t index = 0;  // slot index + 1; 0 means "no object"
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId id() const { return id_; }
  virtual const TypeInfo& type() const = 0;

  static const TypeInfo& StaticType();
  // The live object of an id, or null once it has been destroyed. Every Ref read comes here, so it is inline:
  // one bounds check and one generation compare.
  static Object* Find(ObjectId id) {
    // Index 0 (no object) wraps round to the largest number and fails the bounds check too.
    const uint32_t slot = id.index - 1;
    if (slot >= slotCount_) return nullptr;
    const Slot& s = slots_[slot];
    return s.generation == id.generation ? s.object : nullptr;
  }

 private:
  friend struct ObjectTable;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  // The table's slots as Find reads them; the table (object.cpp) owns them and keeps these current.
  static inline const Slot* slots_ = nullptr;
  static inline uint32_t slotCount_ = 0;
  ObjectId id_;
};

// A weak, generation-checked reference: reads as null once the target is destroyed, also across scene loads.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return static_cast<T*>(Object::Find(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  // Whether this reference was ever set, even if the target has gone since.
  bool assigned() const { return static_cast<bool>(id_); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  ObjectId id_;
};

}  // namespace qh
