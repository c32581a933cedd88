#pragma once
// An event with listeners set in the scene: each listener calls one operation on a target by name, with fixed
// arguments; listeners can be switched off one by one.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"

namespace qh {

struct OpInfo;
class Component;
class Object;

// The operation a listener with `argc` fixed arguments calls, and what receives it: `target` itself when it
// is a component, else the first of the object's components that has it, else the object itself (objects
// answer SetActive, as a panel's open button needs). An operation of one
// parameter also serves a listener without arguments (it gets the event's own). Null, with why, when none
// fits. Scene files check their listeners with it before they are added.
const OpInfo* FindListenerOperation(Object& target, std::string_view operation, size_t argc,
                                    Object*& receiver, std::string& why);

struct EventListener {
  ObjectId target;  // a component, or an object for the object's own operations
  std::string operation;
  ValueList args;
  const OpInfo* op = nullptr;  // resolved when set, so a call never looks a name up
  bool enabled = true;
};

class Event {
 public:
  // Calls every enabled listener. A listener without arguments of its own whose operation takes one gets
  // `dynamicArgument` (the selected object of a wheel, say).
  void Invoke(const Value* dynamicArgument = nullptr) const;
  void SetListenerEnabled(size_t index, bool on);
  bool ListenerEnabled(size_t index) const { return index < listeners.size() && listeners[index].enabled; }
  size_t size() const { return listeners.size(); }
  // Adds a listener resolved against the target's class; returns why not, or empty.
  std::string AddListener(Object* target, const std::string& operation, ValueList args = {});

  std::vector<EventListener> listeners;
};

// One listener as a reflection walk sees it: which field holds it ("Button.onClick[0]",
// "Type.list[2].event[1]") and what it calls.
struct ListenerSeen {
  std::string field;
  std::string_view operation;
  const ValueList* args = nullptr;
};

// Every listener of every event field the object's class declares, its bases' included, events inside
// records and lists too: what a rule about listeners looks at without naming the classes that have events.
void ForEachListener(const Object& object, const std::function<void(const ListenerSeen&)>& visit);

}  // namespace qh
