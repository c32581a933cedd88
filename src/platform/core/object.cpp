/*
 * Gives each Object a slot in one process-wide table and frees the slot when the object is
 * destroyed. Slots are reused, and a generation count per slot tells the old holder's ids from the
 * new one's.
 */
#include "platform/core/object.h"

#include "platform/core/reflection.h"

namespace qh {

// Process-wide on purpose: references must read as gone across engine restarts in one process too.
struct ObjectTable {
  std::vector<Object::Slot> slots;
  std::vector<uint32_t> free;

  ~ObjectTable() {
    Object::slots_ = nullptr;
    Object::slotCount_ = 0;
  }
  ObjectId Add(Object* o) {
    uint32_t index;
    if (!free.empty()) {
      index = free.back();
      free.pop_back();
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.push_back({});
      Object::slots_ = slots.data();
      Object::slotCount_ = static_cast<uint32_t>(slots.size());
    }
    slots[index].object = o;
    return {index + 1, slots[index].generation};
  }
  void Remove(ObjectId id) {
    Object::Slot& s = slots[id.index - 1];
    s.object = nullptr;
    // An id {1, 1} stops matching once slot 0 moves to generation 2, even after the next object
    // takes the slot as {1, 2}.
    ++s.generation;
    free.push_back(id.index - 1);
  }
};

namespace {

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

}  // namespace

Object::Object() : id_(Table().Add(this)) {}
Object::~Object() {
  Table().Remove(id_);
}

const TypeInfo& Object::StaticType() {
  static TypeInfo t("Object", nullptr);
  return t;
}

}  // namespace qh
