// Field values of a scene file: JSON read as an untyped value and converted by the one conversion, the
// references among them resolved against the file's own objects, assets and spawn templates.
#include "platform/core/describe.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/scene/json_untyped.h"
#include "platform/scene/reference_path.h"
#include "platform/scene/scene_build.h"

namespace qh::scene_build {

namespace {

// Deepest level BuildTemplatesUsedBy still looks at: a value at depth 16 is visited, one at 17 is
// passed over.
constexpr int kMaxTypeDepth = 16;

}  // namespace

bool HoldsReferences(const TypeDesc& d) {
  return MayHoldKind(d, [](Kind k) { return k == Kind::Ref || k == Kind::Event; });
}

// Always returns false, so a caller can record the failure and leave in one statement. The cleared
// flag means nobody has logged it yet.
bool SceneBuild::Fail(const JsonPos& at, std::string message) {
  failure_ = {at, std::move(message), false};
  return false;
}

// Puts outer context in front of a message that Fail has already stored, keeping its position and
// flag.
bool SceneBuild::Prefix(const std::string& prefix) {
  failure_.message = prefix + failure_.message;
  return false;
}

void SceneBuild::SetField(const PendingField& p) {
  Value v;
  // Start clean, so whatever is read after a failed Convert belongs to this field.
  failure_ = {};
  if (!Convert(*p.value, p.field->desc, *p.scope, p.context, v)) {
    // A failure marked reported carries an empty message; logging it would add a blank second
    // error.
    if (!failure_.reported) Error(failure_.pos, p.context, failure_.message);
    return;
  }
  // The setter can still refuse a value that converted well; its text has no position, so the
  // error points at the whole value.
  std::string err = p.field->set(static_cast<Object*>(p.component), v);
  if (!err.empty()) Error(p.value->pos, p.context, err);
}

bool SceneBuild::Convert(const JsonNode& n, const TypeDesc& d, const Scope& scope, const std::string& context,
                         Value& out) {
  // Every reference inside a list or record is resolved with the position of the whole value, not
  // of its own element.
  TextResolver resolve = [&](const std::string& text) { return ResolveText(text, n.pos, scope, context); };
  ConvertResult r = ConvertValue(d, UntypedFromJson(n), out, &resolve);
  if (r.reported) {
    failure_ = {n.pos, "", true};
    return false;
  }
  if (!r.message.empty()) return Fail(PositionOf(n, r), r.message);
  return true;
}

// Searches from the innermost scope outwards. Within one scope an id beats a root's name, and
// either hides the same name further out. Null when nothing matches.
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

ResolvedText SceneBuild::ResolveText(const std::string& s, const JsonPos& at, const Scope& scope,
                                     const std::string& context) {
  ResolvedText out;
  // Must come before the search for a colon, since "#id/child:Type" contains one too.
  if (!s.empty() && s[0] == '#') {
    auto path = ParseRefPath(s, out.error);
    if (!path) return out;
    // Only this file's objects (and those kept across loads): the scene being replaced is going away.
    ResolvedRef r = ResolveRefPath(engine_, *path, [&](std::string_view id) { return LookUp(scope, id); });
    out.error = r.error;
    out.target = r.target;
    return out;
  }
  // The first colon splits the text: "clip:a:b" gives prefix "clip" and name "a:b".
  auto colon = s.find(':');
  if (colon == std::string::npos) {
    out.error = "\"" + s +
                "\" is not a reference: write \"#id\", \"#id/child:Type\", \"clip:NAME\", "
                "\"material:NAME\", \"prefab:NAME\" or null";
    return out;
  }
  std::string prefix = s.substr(0, colon), name = s.substr(colon + 1);
  if (prefix == "prefab") {
    out.target = SpawnTemplate(name, at, context);
    // No template means the error is already logged, so the flag goes up through Convert to keep
    // SetField quiet.
    out.reported = !out.target;
  } else if (AssetKinds::Get().ByRefPrefix(prefix)) {
    auto table = assets_.find(prefix);
    if (table != assets_.end())
      if (auto it = table->second.find(name); it != table->second.end()) out.target = it->second.get();
    // With only "run" and "walk" loaded, "clip:jump" ends in "(known: run, walk)".
    if (!out.target) {
      std::string known;
      if (table != assets_.end())
        for (auto& [k, a] : table->second)
          known += (known.empty() ? "" : ", ") + k;
      out.error = "unknown asset \"" + s + "\"" +
                  (known.empty() ? " (the assets block has no " + prefix + ")" : " (known: " + known + ")");
    }
  } else if (prefix == "*" || prefix == "static") {
    out.error =
        "\"" + s + "\": \"" + prefix + ":\" is for scenario scripts; a scene names objects by \"#id\"";
  } else {
    out.error = "\"" + s + "\": unknown kind of reference \"" + prefix + ":\"";
  }
  return out;
}

// Walks a value alongside its declared type and asks for the template behind each "prefab:" text.
// Where value and type disagree it skips silently.
void SceneBuild::BuildTemplatesUsedBy(const JsonNode& n, const TypeDesc& d, const std::string& context,
                                      int depth) {
  if (depth > kMaxTypeDepth) return;
  switch (d.kind) {
    case Kind::Ref:
      // Matches only at the start of the text; 7 is the length of "prefab:", so "prefab:Coin" asks
      // for "Coin".
      if (n.isString() && n.string.rfind("prefab:", 0) == 0)
        SpawnTemplate(n.string.substr(7), n.pos, context);
      return;
    case Kind::List:
      if (n.isArray() && d.element)
        for (auto& e : n.items)
          BuildTemplatesUsedBy(e, *d.element, context, depth + 1);
      return;
    case Kind::Record:
      // Keys the record type does not have are skipped.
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
