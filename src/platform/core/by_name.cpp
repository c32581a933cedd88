#include "platform/core/by_name.h"

#include <array>

#include "platform/core/engine_log.h"
#include "platform/core/game_object.h"

namespace qh {

CallResult CallOperation(Component& target, const OpInfo& op, std::span<const Value> args) {
  CallResult r = op.invoke(target, args);
  if (r.ok() && r.routine) {
    // Refused here rather than by StartCoroutine, so the caller reports it once, as a failed call.
    // Filed under its operation's name, however it was called, so a stop by that name reaches it.
    if (target.CanStartRoutines())
      target.StartNamedCoroutine(std::move(*r.routine), op.name);
    else
      r.error = "the object is inactive, so the routine was not started";
    // Started or refused, the routine does not travel back with the result, so a caller has
    // nothing left to start a second time.
    r.routine.reset();
  }
  return r;
}

const OpInfo* FindOperationByName(const TypeInfo& type, std::string_view operation, size_t argc,
                                  std::string& why) {
  if (const OpInfo* op = type.FindOperation(operation, argc)) return op;
  // This second lookup leaves out the argument count and only picks the message: wrong number of
  // arguments, or no such name.
  if (type.FindOperation(operation))
    why = type.name() + "." + std::string(operation) + " does not take " + std::to_string(argc) +
          " argument(s)";
  else
    why = type.name() + " has no operation " + std::string(operation);
  return nullptr;
}

void ReportFailedCall(Component& target, std::string_view caller, const OpInfo& op, const std::string& why) {
  EngineError(target.engine(), std::string(caller) + " could not call " + target.type().name() + "." +
                                   op.name + " on \"" + target.gameObject().Path() + "\": " + why);
}

CallResult CallOperation(Component& target, std::string_view operation, std::span<const Value> args) {
  std::string why;
  const OpInfo* op = FindOperationByName(target.type(), operation, args.size(), why);
  // Nothing is logged for a failed lookup; the reason goes back in the result for the caller to
  // report.
  if (!op) return {why};
  return CallOperation(target, *op, args);
}

int SendMessage(GameObject& target, std::string_view message, const std::optional<Value>& argument) {
  return SendMessage(target, MessageName(message), argument);
}

int SendMessage(GameObject& target, const MessageName& message, const std::optional<Value>& argument) {
  if (auto* record = target.engine().FindSystem<MessageRecord>())
    record->sent.push_back({target.id(), message.text(), argument});
  // Which components answer is a matter of their classes, so it is settled before any call. Receivers may add
  // or destroy components: those added are not sent to, and each receiver after the first is found again by
  // its id at its turn. Most objects have a receiver or two; those sit on the stack.
  struct Receiver {
    Component* component;
    ObjectId id;
    const OpInfo* op;
    bool withArgument;
  };
  constexpr size_t kOnStack = 4;
  std::array<Receiver, kOnStack> near;
  std::vector<Receiver> far;
  size_t count = 0;
  for (const auto& owned : target.components()) {
    Component* c = owned.get();
    const MessageAnswers& answers = c->type().AnswersTo(message);
    const bool withArgument = argument && answers.withArgument;
    const OpInfo* op = withArgument ? answers.withArgument : answers.withoutArgument;
    if (!op) continue;
    const Receiver r{c, c->id(), op, withArgument};
    if (count < kOnStack) {
      near[count] = r;
    } else {
      if (far.empty()) far.assign(near.begin(), near.end());
      far.push_back(r);
    }
    ++count;
  }
  const std::span<const Receiver> receivers =
      count <= kOnStack ? std::span<const Receiver>(near.data(), count) : std::span<const Receiver>(far);
  int received = 0;
  for (size_t i = 0; i < receivers.size(); ++i) {
    const Receiver& r = receivers[i];
    Component* c = i == 0 ? r.component : static_cast<Component*>(Object::Find(r.id));
    if (!c) continue;
    std::span<const Value> args;
    if (r.withArgument) args = std::span<const Value>(&*argument, 1);
    CallResult result = CallOperation(*c, *r.op, args);
    if (!result.ok()) {
      ReportFailedCall(*c, "the message", *r.op, result.error);
      continue;
    }
    ++received;
  }
  return received;
}

}  // namespace qh
