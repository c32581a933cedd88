/*
 * Gives each Object a slot in one table for its lifetime and resolves ids back to pointers, with a
 * generation count telling a slot's successive users apart.
 */
#include "platform/core/object.h"

#include "platform/core/reflection.h"

namespace qh {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Process-wide on purpose: references must read as gone across engine restarts in one process too.
struct ObjectTable {
  std::vector<Slot> slots;
  std::vector<uint32_t> free;

  ObjectId Add(Object* o) {
    uint32_t index;
    if (!free.empty()) {
      index = free.back();
      free.pop_back();
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.push_back({});
    }
    slots[index].object = o;
    return {index + 1, slots[index].generation};
  }
  void Remove(ObjectId id) {
    Slot& s = slots[id.index - 1];
    s.object = nullptr;
    // Outdates the ids handed out for this slot before it is reused: after {1, 1} is removed, the
    // next object there gets {1, 2}, and Find on {1, 1} returns null.
    ++s.generation;
    free.push_back(id.index - 1);
  }
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

}  // namespace

Object::Object() : id_(Table().Add(this)) {}
Object::~Object() {
  // Derived destructors have already run by now, so the id still resolves during them.
  Table().Remove(id_);
}

Object* Object::Find(ObjectId id) {
  if (!id) return nullptr;
  auto& slots = Table().slots;
  if (id.index > slots.size()) return nullptr;
  const Slot& s = slots[id.index - 1];
  return s.generation == id.generation ? s.object : nullptr;
}

const TypeInfo& Object::StaticType() {
  static TypeInfo t("Object", nullptr);
  return t;
}

}  // namespace qh
