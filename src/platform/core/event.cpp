/*
 * Resolves, stores, runs and lists the listeners of an event. AddListener picks the operation and
 * its receiver through FindListenerOperation, checks the fixed arguments and keeps the receiver's
 * id beside the operation pointer, so Invoke only has to find the receiver again by id. The value
 * conversions write listeners out as records and rebuild them through AddListener, except those
 * whose target is gone. The walk at the end reads listeners out of reflected field values and
 * calls none of them.
 */
#include "platform/core/event.h"

#include "platform/core/by_name.h"
#include "platform/core/describe.h"
#include "platform/core/engine_log.h"
#include "platform/core/game_object.h"

namespace qh {

void Event::Invoke(const Value* dynamicArgument) const {
  // Copy: a listener may change this event (or destroy its owner) while it runs.
  std::vector<EventListener> snapshot = listeners;
  for (auto& l : snapshot) {
    // The operation is null for a listener rebuilt after its target was destroyed.
    if (!l.enabled || !l.op) continue;
    // Looked up right before the call, not once for the whole list, because an earlier listener
    // may have destroyed this target.
    Object* target = Object::Find(l.target);
    if (!target) continue;
    // Fixed arguments win over the event's own, which is passed only to a one-parameter operation
    // whose listener has none. The span owns nothing: it views the caller's value or the snapshot,
    // and both outlast the call.
    std::span<const Value> args = l.args.empty() && l.op->params.size() == 1 && dynamicArgument
                                      ? std::span<const Value>(dynamicArgument, 1)
                                      : std::span<const Value>(l.args);
    if (auto* component = dynamic_cast<Component*>(target)) {
      // Binding takes a listener that wants the event's own argument; an event raised without one (or with
      // one of another kind) cannot call it, and a press that does nothing must at least say so.
      CallResult r = CallOperation(*component, *l.op, args);
      if (!r.ok()) ReportFailedCall(*component, "an event listener", *l.op, r.error);
    } else if (auto* object = dynamic_cast<GameObject*>(target)) {
      CallResult r = l.op->invoke(*object, args);
      if (!r.ok())
        EngineError(object->engine(), "an event listener could not call GameObject." + l.op->name + " on \"" +
                                          object->Path() + "\": " + r.error);
    }
  }
}

void Event::SetListenerEnabled(size_t index, bool on) {
  if (index < listeners.size()) listeners[index].enabled = on;
}

const OpInfo* FindListenerOperation(Object& target, std::string_view operation, size_t argc,
                                    Object*& receiver, std::string& why) {
  const std::string name(operation);
  // An exact count is tried first. With no arguments given, a one-parameter operation also fits;
  // with two given, it does not.
  auto accepts = [&](const TypeInfo& t) -> const OpInfo* {
    if (auto* o = t.FindOperation(name, argc)) return o;
    if (argc == 0)
      if (auto* o = t.FindOperation(name, 1)) return o;  // takes the event's own argument
    return nullptr;
  };
  // The name must exist on the type, as the result is used unchecked; each caller below looks it
  // up first.
  auto countMismatch = [&](const TypeInfo& t) {
    const OpInfo* any = t.FindOperation(name);
    return t.name() + "." + name + " takes " + std::to_string(any->params.size()) + " argument(s), given " +
           std::to_string(argc);
  };
  if (auto* c = dynamic_cast<Component*>(&target)) {
    if (const OpInfo* op = accepts(c->type())) return receiver = c, op;
    why = c->type().FindOperation(name) ? countMismatch(c->type())
                                        : c->type().name() + " has no operation \"" + name + "\"";
    return nullptr;
  }
  // Count mismatches are looked for only after every component and the object itself have been
  // tried, so a component with the wrong count does not hide a later one that fits.
  if (auto* go = dynamic_cast<GameObject*>(&target)) {
    for (auto& c : go->components())
      if (const OpInfo* op = accepts(c->type())) return receiver = c.get(), op;
    if (const OpInfo* op = accepts(go->type())) return receiver = go, op;
    for (auto& c : go->components())
      if (c->type().FindOperation(name)) return why = countMismatch(c->type()), nullptr;
    if (go->type().FindOperation(name)) return why = countMismatch(go->type()), nullptr;
    why = "no component of \"" + go->Path() + "\" has an operation \"" + name + "\"";
    return nullptr;
  }
  why = "the target is " + target.type().name() + ", not an object or component";
  return nullptr;
}

std::string Event::AddListener(Object* target, const std::string& operation, ValueList args) {
  if (!target) return "the target is missing";
  Object* receiver = nullptr;
  std::string why;
  const OpInfo* op = FindListenerOperation(*target, operation, args.size(), receiver, why);
  if (!op) return why;
  // Check the fixed arguments against the parameters now, so a press never fails on them.
  for (size_t i = 0; i < args.size(); ++i) {
    // Only the error matters: the converted value is dropped and the listener keeps the argument
    // as it was given. Indexing the parameters relies on the operation having been matched by
    // argument count.
    Value ignored;
    std::string err = ConformValue(op->params[i], args[i], ignored);
    if (!err.empty()) return operation + " argument " + std::to_string(i + 1) + ": " + err;
  }
  // The id is the receiver's, so a listener added on an object may end up stored against one of
  // its components.
  listeners.push_back({receiver->id(), operation, std::move(args), op, true});
  return {};
}

// The operation pointer is not written; reading the value back finds it again by name.
Value ValueTraits<Event>::To(const Event& e) {
  ValueList out;
  for (auto& l : e.listeners)
    out.push_back(Value(ValueRecord{{"target", Value(RefValue{l.target})},
                                    {"operation", Value(l.operation)},
                                    {"args", Value(l.args)},
                                    {"enabled", Value(l.enabled)}}));
  return Value(std::move(out));
}

// Listeners are gathered in a local event and moved out only at the end, so on an error the
// caller's event is unchanged.
std::string ValueTraits<Event>::From(const Value& v, Event& out) {
  Value typed;
  if (std::string err = ConformValue(DescOf<Event>(), v, typed); !err.empty()) return err;
  const ValueList* list = &typed.as<ValueList>();
  Event result;
  for (size_t i = 0; i < list->size(); ++i) {
    const Value& item = (*list)[i];
    const Value* target = item.field("target");
    const Value* operation = item.field("operation");
    const Value* args = item.field("args");
    const Value* enabled = item.field("enabled");
    std::string where = "listener " + std::to_string(i) + ": ";
    if (!target || !target->is<RefValue>()) return where + "\"target\" must be a reference";
    if (!operation || !operation->is<std::string>()) return where + "\"operation\" must be a string";
    if (args && !args->is<ValueList>()) return where + "\"args\" must be a list";
    const ObjectId id = target->as<RefValue>().id;
    Object* t = Object::Find(id);
    if (!t && id) {
      // Its target has been destroyed (a copy of an event whose target died): it stays in its place, so the
      // others keep their indices, and calls nothing.
      result.listeners.push_back({id, operation->as<std::string>(),
                                  args ? args->as<ValueList>() : ValueList{}, nullptr,
                                  enabled && enabled->is<bool>() ? enabled->as<bool>() : true});
      continue;
    }
    // Only an empty reference gets here, since an id that no longer finds its object was kept
    // above.
    if (!t) return where + "the target resolves to nothing";
    std::string err =
        result.AddListener(t, operation->as<std::string>(), args ? args->as<ValueList>() : ValueList{});
    if (!err.empty()) return where + err;
    // AddListener has just appended this listener, so it is the last one. A missing or non-boolean
    // flag leaves it enabled.
    if (enabled && enabled->is<bool>()) result.listeners.back().enabled = enabled->as<bool>();
  }
  out = std::move(result);
  return {};
}

namespace {

// Only the parts of a class that can hold an event are read: reading a field copies its value.
bool MayHoldEvent(const TypeDesc& d) {
  return MayHoldKind(d, [](Kind k) { return k == Kind::Event; });
}

void VisitListeners(const TypeDesc& d, const Value& v, const std::string& field, int depth,
                    const std::function<void(const ListenerSeen&)>& visit) {
  // The depth limit ends the descent into deeply nested values, and a type that cannot hold an
  // event is dropped before its value is looked at.
  if (depth > 16 || !MayHoldEvent(d)) return;
  if (d.kind == Kind::Record && d.refType) {
    for (const FieldInfo* f : d.refType->AllFields())
      if (const Value* member = v.field(f->name))
        VisitListeners(f->desc, *member, field + "." + f->name, depth + 1, visit);
    return;
  }
  const ValueList* list = v.tryAs<ValueList>();
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string at = field + "[" + std::to_string(i) + "]";
    const Value& item = (*list)[i];
    // A list hands each element on with its index added to the path. Otherwise the items are taken
    // as an event's own listener records, in the shape the conversion above writes.
    if (d.kind == Kind::List) {
      VisitListeners(*d.element, item, at, depth + 1, visit);
      continue;
    }
    const Value* operation = item.field("operation");
    const Value* args = item.field("args");
    const std::string* name = operation ? operation->tryAs<std::string>() : nullptr;
    // The name and arguments point into the field value being walked, so the visitor must copy
    // whatever it wants to keep.
    if (name) visit(ListenerSeen{at, *name, args ? args->tryAs<ValueList>() : nullptr});
  }
}

}  // namespace

// Static fields and fields without a getter are skipped. Paths start with the object's own class,
// even for a field that a base declares.
void ForEachListener(const Object& object, const std::function<void(const ListenerSeen&)>& visit) {
  const TypeInfo& type = object.type();
  for (const FieldInfo* f : type.AllFields())
    if (!f->isStatic && f->get && MayHoldEvent(f->desc))
      VisitListeners(f->desc, f->get(&object), type.name() + "." + f->name, 0, visit);
}

}  // namespace qh
