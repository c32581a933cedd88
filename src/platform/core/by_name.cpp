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
    r.routine.reset();
  }
  return r;
}

const OpInfo* FindOperationByName(const TypeInfo& type, std::string_view operation, size_t argc,
                                  std::string& why) {
  if (const OpInfo* op = type.FindOperation(operation, argc)) return op;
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
  if (!op) return {why};
  return CallOperation(target, *op, args);
}

int SendMessage(GameObject& target, std::string_view message, const std::optional<Value>& argument) {
  return SendMessage(target, MessageName(message), argument);
}

int SendMessage(GameObject& target, const MessageName& message, const std::optional<Value>& argument) {
  if (auto* record = target.engine().FindSystem<MessageRecord>())
    record->sent.push_back({target.id(), message.text(), argument});
  // Receivers may add or destroy components: walk a snapshot of references, on the stack for the usual few.
  constexpr size_t kOnStack = 8;
  const auto& components = target.components();
  std::array<Ref<Component>, kOnStack> near;
  std::vector<Ref<Component>> far;
  std::span<Ref<Component>> receivers;
  if (components.size() <= kOnStack) {
    for (size_t i = 0; i < components.size(); ++i)
      near[i] = Ref<Component>(components[i].get());
    receivers = std::span<Ref<Component>>(near.data(), components.size());
  } else {
    far.assign(components.size(), {});
    for (size_t i = 0; i < components.size(); ++i)
      far[i] = Ref<Component>(components[i].get());
    receivers = far;
  }
  int received = 0;
  for (auto& ref : receivers) {
    Component* c = ref.get();
    if (!c) continue;
    const MessageAnswers& answers = c->type().AnswersTo(message);
    const OpInfo* op = argument ? answers.withArgument : nullptr;
    std::span<const Value> args;
    if (op)
      args = std::span<const Value>(&*argument, 1);
    else
      op = answers.withoutArgument;
    if (!op) continue;
    CallResult r = CallOperation(*c, *op, args);
    if (!r.ok()) {
      ReportFailedCall(*c, "the message", *op, r.error);
      continue;
    }
    ++received;
  }
  return received;
}

}  // namespace qh
