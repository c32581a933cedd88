// Field values of a scene file: JSON converted to the engine's Value by the field's description, and the
// references among them resolved against the file's own objects, assets and spawn templates.
#include <cmath>
#include <limits>

#include "platform/core/describe.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/scene/reference_path.h"
#include "platform/scene/scene_build.h"
#include "platform/scene/vector_values.h"

namespace qh::scene_build {

namespace {

constexpr int kMaxTypeDepth = 16;

std::string EnumeratorList(const EnumInfo& e) {
  std::string s;
  for (auto& [name, value] : e.values)
    s += (s.empty() ? "" : ", ") + name;
  return s;
}

}  // namespace

bool HoldsReferences(const TypeDesc& d, int depth) {
  if (depth > kMaxTypeDepth) return true;
  switch (d.kind) {
    case Kind::Ref:
    case Kind::Event:
      return true;
    case Kind::List:
      return d.element && HoldsReferences(*d.element, depth + 1);
    case Kind::Record:
      if (d.refType)
        for (const FieldInfo* f : d.refType->AllFields())
          if (HoldsReferences(f->desc, depth + 1)) return true;
      return false;
    default:
      return false;
  }
}

bool SceneBuild::Fail(const JsonPos& at, std::string message) {
  failure_ = {at, std::move(message), false};
  return false;
}

bool SceneBuild::Prefix(const std::string& prefix) {
  failure_.message = prefix + failure_.message;
  return false;
}

void SceneBuild::SetField(const PendingField& p) {
  Value v;
  failure_ = {};
  if (!Convert(*p.value, p.field->desc, *p.scope, p.context, v)) {
    if (!failure_.reported) Error(failure_.pos, p.context, failure_.message);
    return;
  }
  std::string err = p.field->set(static_cast<Object*>(p.component), v);
  if (!err.empty()) Error(p.value->pos, p.context, err);
}

bool SceneBuild::Convert(const JsonNode& n, const TypeDesc& d, const Scope& scope, const std::string& context,
                         Value& out) {
  auto expected = [&](const std::string& what) {
    return Fail(n.pos, "expected " + what + ", got " + n.Brief());
  };
  switch (d.kind) {
    case Kind::Void:
      return Fail(n.pos, "holds nothing that can be set");
    case Kind::Bool:
      if (n.type != JsonNode::Type::Bool) return expected("true or false");
      out = Value(n.boolean);
      return true;
    case Kind::Int: {
      double x = n.number;
      if (!n.isNumber() || std::floor(x) != x || x < std::numeric_limits<int>::min() ||
          x > std::numeric_limits<int>::max())
        return expected("int");
      out = Value(static_cast<int>(n.type == JsonNode::Type::Int ? n.integer : static_cast<int64_t>(x)));
      return true;
    }
    case Kind::Float:
      if (!n.isNumber() || !std::isfinite(static_cast<float>(n.number))) return expected("float");
      out = Value(static_cast<float>(n.number));
      return true;
    case Kind::String:
      if (!n.isString()) return expected("string");
      out = Value(n.string);
      return true;
    case Kind::Vec2:
    case Kind::Vec3:
    case Kind::Vec4:
    case Kind::Color:
      if (std::string why = ReadVector(n, d.kind, out); !why.empty()) return Fail(n.pos, why);
      return true;
    case Kind::Enum: {
      const EnumInfo* e = d.enumInfo;
      if (n.isString()) {
        if (!e) return Fail(n.pos, "the enumeration's names are not registered; give its number");
        auto v = e->Parse(n.string);
        if (!v)
          return Fail(n.pos,
                      "no enumerator \"" + n.string + "\" in " + e->name + " (" + EnumeratorList(*e) + ")");
        out = Value(*v);
        return true;
      }
      if (n.type == JsonNode::Type::Int && n.integer >= std::numeric_limits<int>::min() &&
          n.integer <= std::numeric_limits<int>::max()) {
        int v = static_cast<int>(n.integer);
        if (e && !e->values.empty()) {
          bool named = false;
          for (auto& [name, value] : e->values)
            named = named || value == v;
          if (!named)
            return Fail(n.pos, std::to_string(v) + " is no enumerator of " + e->name + " (" +
                                   EnumeratorList(*e) + ")");
        }
        out = Value(v);
        return true;
      }
      return expected((e ? e->name : std::string("an enumerator")) + " (a name or a number)");
    }
    case Kind::Ref:
      return ConvertRef(n, d.refType, scope, context, out);
    case Kind::List: {
      if (!n.isArray()) return expected(d.Name() + " (an array)");
      ValueList list;
      list.reserve(n.items.size());
      for (size_t i = 0; i < n.items.size(); ++i) {
        Value e;
        if (!Convert(n.items[i], *d.element, scope, context, e))
          return Prefix("element " + std::to_string(i) + ": ");
        list.push_back(std::move(e));
      }
      out = Value(std::move(list));
      return true;
    }
    case Kind::Record: {
      if (!n.isObject() || !d.refType) return expected(d.Name() + " (an object of its fields)");
      ValueRecord record;
      for (auto& m : n.items) {
        const FieldInfo* field = d.refType->FindField(m.key);
        if (!field) return Fail(m.keyPos, "unknown field \"" + m.key + "\" of " + d.refType->name());
        if (field->isStatic || field->readOnly) return Fail(m.keyPos, "\"" + m.key + "\" cannot be set");
        Value v;
        if (!Convert(m, field->desc, scope, context, v)) return Prefix("\"" + m.key + "\": ");
        record.emplace_back(m.key, std::move(v));
      }
      out = Value(std::move(record));
      return true;
    }
    case Kind::Event:
      return ConvertEvent(n, scope, context, out);
    case Kind::Curve: {
      if (!n.isArray()) return expected("a curve (a list of keys [time, value])");
      ValueList keys;
      for (auto& key : n.items) {
        ValueList numbers;
        for (auto& x : key.items)
          numbers.push_back(x.isNumber() ? Value(static_cast<float>(x.number)) : Value());
        keys.push_back(key.isArray() ? Value(std::move(numbers)) : Value());
      }
      AnimationCurve checked;
      if (std::string why = CurveFromValue(Value(keys), checked); !why.empty()) return Fail(n.pos, why);
      out = Value(std::move(keys));
      return true;
    }
  }
  return expected(d.Name());
}

GameObject* SceneBuild::LookUp(const Scope& scope, std::string_view id) const {
  for (const Scope* s = &scope; s; s = s->parent) {
    if (auto it = s->ids.find(id); it != s->ids.end()) return it->second;
    for (GameObject* r : s->roots)
      if (r->name == id) return r;
  }
  // Objects kept across loads are there for the new scene too; the scene being replaced is not.
  for (auto& p : engine_.persistentRoots())
    if (p->name == id) return p.get();
  return nullptr;
}

bool SceneBuild::ConvertRef(const JsonNode& n, const TypeInfo* want, const Scope& scope,
                            const std::string& context, Value& out) {
  if (n.type == JsonNode::Type::Null) {
    out = Value(RefValue{});
    return true;
  }
  std::string wanted = want ? want->name() : std::string("an object or component");
  if (!n.isString())
    return Fail(n.pos, "expected a reference to " + wanted +
                           " (\"#id\", \"#id/child:Type\", \"clip:NAME\", ...), got " + n.Brief());
  const std::string& s = n.string;
  Object* target = nullptr;
  if (!s.empty() && s[0] == '#') {
    std::string err;
    auto path = ParseRefPath(s, err);
    if (!path) return Fail(n.pos, err);
    // Only this file's objects (and those kept across loads): the scene being replaced is going away.
    ResolvedRef r = ResolveRefPath(engine_, *path, [&](std::string_view id) { return LookUp(scope, id); });
    if (!r.ok()) return Fail(n.pos, r.error);
    target = r.target;
  } else if (auto colon = s.find(':'); colon != std::string::npos) {
    std::string prefix = s.substr(0, colon), name = s.substr(colon + 1);
    if (prefix == "prefab") {
      target = SpawnTemplate(name, n.pos, context);
      if (!target) {
        failure_ = {n.pos, "", true};
        return false;
      }
    } else if (AssetKinds::Get().ByRefPrefix(prefix)) {
      auto table = assets_.find(prefix);
      if (table != assets_.end())
        if (auto it = table->second.find(name); it != table->second.end()) target = it->second.get();
      if (!target) {
        std::string known;
        if (table != assets_.end())
          for (auto& [k, a] : table->second)
            known += (known.empty() ? "" : ", ") + k;
        return Fail(n.pos, "unknown asset \"" + s + "\"" +
                               (known.empty() ? " (the assets block has no " + prefix + ")"
                                              : " (known: " + known + ")"));
      }
    } else if (prefix == "*" || prefix == "static") {
      return Fail(n.pos, "\"" + s + "\": \"" + prefix +
                             ":\" is for scenario scripts; a scene names objects by \"#id\"");
    } else {
      return Fail(n.pos, "\"" + s + "\": unknown kind of reference \"" + prefix + ":\"");
    }
  } else {
    return Fail(n.pos, "\"" + s +
                           "\" is not a reference: write \"#id\", \"#id/child:Type\", \"clip:NAME\", "
                           "\"material:NAME\", \"prefab:NAME\" or null");
  }
  if (!want) {
    out = Value(RefValue{target->id()});
    return true;
  }
  Object* fit = CoerceRef(target, *want);
  if (!fit) {
    if (dynamic_cast<GameObject*>(target)) return Fail(n.pos, "\"" + s + "\" has no " + want->name());
    return Fail(n.pos, "\"" + s + "\" is a " + target->type().name() + "; expected " + want->name());
  }
  out = Value(RefValue{fit->id()});
  return true;
}

bool SceneBuild::ConvertEvent(const JsonNode& n, const Scope& scope, const std::string& context, Value& out) {
  if (!n.isArray())
    return Fail(n.pos, "expected a list of { \"target\": REF, \"operation\": NAME, \"args\": [...] }, got " +
                           n.Brief());
  ValueList listeners;
  for (size_t i = 0; i < n.items.size(); ++i) {
    const JsonNode& item = n.items[i];
    std::string pre = "listener " + std::to_string(i) + ": ";
    if (!item.isObject())
      return Fail(item.pos, pre + "expected { \"target\": REF, \"operation\": NAME, \"args\": [...] }, got " +
                                item.Brief());
    for (auto& m : item.items)
      if (m.key != "target" && m.key != "operation" && m.key != "args" && m.key != "enabled")
        return Fail(m.keyPos,
                    pre + "unknown key \"" + m.key + "\" (a listener has target, operation, args, enabled)");
    const JsonNode* targetNode = item.Find("target");
    const JsonNode* opNode = item.Find("operation");
    const JsonNode* argsNode = item.Find("args");
    const JsonNode* enabledNode = item.Find("enabled");
    if (!targetNode) return Fail(item.pos, pre + "needs a \"target\"");
    Value target;
    if (!ConvertRef(*targetNode, nullptr, scope, context, target)) return Prefix(pre + "target ");
    Object* t = Object::Find(target.as<RefValue>().id);
    if (!t) return Fail(targetNode->pos, pre + "the target must be set");
    if (!opNode || !opNode->isString() || opNode->string.empty())
      return Fail(opNode ? opNode->pos : item.pos, pre + "needs \"operation\": the name of an operation");
    if (argsNode && !argsNode->isArray())
      return Fail(argsNode->pos, pre + "\"args\" must be a list, got " + argsNode->Brief());
    if (enabledNode && enabledNode->type != JsonNode::Type::Bool)
      return Fail(enabledNode->pos, pre + "\"enabled\" must be true or false");
    size_t argc = argsNode ? argsNode->items.size() : 0;
    Component* receiver = nullptr;
    std::string why;
    const OpInfo* op = FindListenerOperation(*t, opNode->string, argc, receiver, why);
    if (!op) return Fail(opNode->pos, pre + why);
    ValueList args;
    for (size_t k = 0; k < argc; ++k) {
      Value a;
      if (!Convert(argsNode->items[k], op->params[k], scope, context, a))
        return Prefix(pre + opNode->string + " argument " + std::to_string(k + 1) + ": ");
      args.push_back(std::move(a));
    }
    ValueRecord record{{"target", Value(RefValue{receiver->id()})},
                       {"operation", Value(opNode->string)},
                       {"args", Value(std::move(args))}};
    if (enabledNode) record.emplace_back("enabled", Value(enabledNode->boolean));
    listeners.push_back(Value(std::move(record)));
  }
  out = Value(std::move(listeners));
  return true;
}

void SceneBuild::BuildTemplatesUsedBy(const JsonNode& n, const TypeDesc& d, const std::string& context,
                                      int depth) {
  if (depth > kMaxTypeDepth) return;
  switch (d.kind) {
    case Kind::Ref:
      if (n.isString() && n.string.rfind("prefab:", 0) == 0)
        SpawnTemplate(n.string.substr(7), n.pos, context);
      return;
    case Kind::List:
      if (n.isArray() && d.element)
        for (auto& e : n.items)
          BuildTemplatesUsedBy(e, *d.element, context, depth + 1);
      return;
    case Kind::Record:
      if (n.isObject() && d.refType)
        for (auto& m : n.items)
          if (const FieldInfo* f = d.refType->FindField(m.key))
            BuildTemplatesUsedBy(m, f->desc, context, depth + 1);
      return;
    default:
      return;
  }
}

}  // namespace qh::scene_build
