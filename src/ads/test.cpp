/*
 * Fills a list with the engine's objects and then with the template trees.
 */
#include "ads/test.h"

#include "platform/core/engine.h"

namespace qh {
namespace {

void TakeTree(GameObject& root, std::vector<Ref<GameObject>>& into) {
  // Adds the parent before its children, depth first.
  into.emplace_back(root);
  for (const auto& child : root.children())
    TakeTree(*child, into);
}

}  // namespace

void Test::Start() {
  // Drops entries left from before.
  go.clear();
  engine().ForEachObject([this](GameObject& o) { go.emplace_back(o); }, /*includeInactive=*/true);
  for (const auto& root : engine().templateRoots())
    TakeTree(*root, go);
}

void Test::Describe(TypeBuilder<Test>& t) {
  QH_FIELDS(t, go);
}

}  // namespace qh
