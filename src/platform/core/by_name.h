#pragma once
// Calls by name: button bindings, by-name messages, routines started by name, and the scenario runner's
// `call`.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace qh {

class Component;
class GameObject;

// Calls the operation on the component; a routine it returns is started on that component.
CallResult CallOperation(Component& target, const OpInfo& op, std::span<const Value> args);
// The operation of that name taking `argc` arguments; null with why (no such name, or not that many).
const OpInfo* FindOperationByName(const TypeInfo& type, std::string_view operation, size_t argc,
                                  std::string& why);
// Looks the operation up by name and argument count first.
CallResult CallOperation(Component& target, std::string_view operation, std::span<const Value> args);
// One log line for a by-name call that was made and failed: who called, what, on which object, and why.
void ReportFailedCall(Component& target, std::string_view caller, const OpInfo& op, const std::string& why);

// Every by-name message sent to an object, with its argument, received or not: what a test script asks of
// messages sent to objects that have no receiver yet. Kept only by an engine that has one added (the
// scenario runner adds it), so a game pays a look-up per by-name send and nothing per direct call.
class MessageRecord : public EngineSystem {
 public:
  struct Sent {
    ObjectId target;
    std::string message;
    std::optional<Value> argument;
  };
  std::vector<Sent> sent;
};

// Sends a message to every component of the object that has an operation of that name (taking the argument,
// or none); no receiver is required. Returns how many components received it.
int SendMessage(GameObject& target, std::string_view message,
                const std::optional<Value>& argument = std::nullopt);
// The same with the name resolved once: what a sender that sends the same message often keeps.
int SendMessage(GameObject& target, const MessageName& message,
                const std::optional<Value>& argument = std::nullopt);

}  // namespace qh
