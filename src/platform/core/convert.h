#pragma once
// The one place a value meets what a field, parameter or listener argument holds. Front ends (scene files,
// scenario lines, by-name callers) only read their syntax into an UntypedValue; ConvertValue checks it
// against the description and makes the engine's Value, by one rule for all of them:
//   int       a whole number in an int's range          float   a number a float holds (finite)
//   enum      an enumerator's name, or the number of a declared enumerator
//   vectorN   N numbers                                  colour  3 or 4 numbers, each from 0 to 1
//   8-bit colour  3 or 4 whole numbers, each from 0 to 255 (alpha 255 when left out), kept as 4 ints
//   curve     keys [time, value] or [time, value, inTangent, outTangent], in time order
//   list      each element by its own description       record  members by field name
//   event     listeners { target, operation, args, enabled }, their arguments by the operation's parameters
//   ref       an object, fitted to the class wanted (a component where an object is given, the object of a
//             component)
// References travel in either of two ways. A front end with a reference syntax of its own (a scenario's
// `#door/handle`) resolves it and hands the object over as Type::Ref. A front end whose strings may be
// references or text (JSON) hands over the string, and a resolver it passes in turns it into an object where
// a reference is wanted, and only there; the scene loader calls the conversion once every object exists.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/reflection.h"

namespace qh {

struct UntypedValue {
  enum class Type { Null, Bool, Number, String, Word, List, Record, Ref };
  Type type = Type::Null;
  bool boolean = false;
  double number = 0;
  bool integer = false;             // Number: written without '.' or exponent
  std::string text;                 // String, Word: the text; Number, Ref, Null: as written ("" if made)
  std::vector<UntypedValue> items;  // List; Record: the members' values
  std::vector<std::string> keys;    // Record: the members' names, as written
  ObjectId ref;                     // Ref: the object named; none for a null reference

  static UntypedValue Null(std::string written = "");
  static UntypedValue Bool(bool b);
  static UntypedValue Number(double x, bool integer, std::string written = "");
  static UntypedValue String(std::string s);
  static UntypedValue Word(std::string s);
  static UntypedValue Reference(ObjectId id, std::string written = "");
  static UntypedValue List(std::vector<UntypedValue> items);
  // A value a by-name caller holds: vectors and colours as lists of numbers.
  static UntypedValue Of(const Value& v);

  const UntypedValue* Member(std::string_view key) const;
  // As a message shows it: 1.5, "text", [1, 2], "#door".
  std::string Describe() const;
};

// Turns a string given where a reference is wanted into the object it names (null target: a null reference).
struct ResolvedText {
  Object* target = nullptr;
  std::string error;
  bool reported = false;  // the resolver has already told why (a prefab template that failed to build)
};
using TextResolver = std::function<ResolvedText(const std::string& text)>;

struct ConvertResult {
  std::string message;     // empty: converted; else why not, with where inside ("element 1: ...")
  std::vector<size_t> at;  // the item at fault, as indices into items from the outermost
  bool atKey = false;      // the fault is the last member's name, not its value
  bool reported = false;   // see ResolvedText
  bool ok() const { return message.empty() && !reported; }
};

ConvertResult ConvertValue(const TypeDesc& desc, const UntypedValue& in, Value& out,
                           const TextResolver* resolve = nullptr);
// For a receiver not known yet (a message to any component): the value as it reads by itself. Whole numbers
// are ints, two to four numbers a vector, words strings.
ConvertResult PlainValue(const UntypedValue& in, Value& out);
// A by-name caller's value brought to the description; why not, or empty.
std::string ConformValue(const TypeDesc& desc, const Value& in, Value& out);

// Resolves a reference to the class a field wants: a component where an object is given is that object's
// first component of the class; an object where a component is given is the component's object. Null if
// neither fits.
Object* CoerceRef(Object* target, const TypeInfo& want);

// "Calm, Angry", for messages.
std::string EnumeratorList(const EnumInfo& e);

}  // namespace qh
