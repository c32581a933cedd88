/*
 * Publishes Use as a named operation in the type's description.
 */
#include "platform/kit/usable_item.h"

namespace qh {

void UsableItem::Describe(TypeBuilder<UsableItem>& t) {
  t.Operation("Use", &UsableItem::Use);
}

}  // namespace qh
