#include "platform/kit/usable.h"

namespace qh {

// Use is virtual, so the operation runs the derived class's version.
void Usable::Describe(TypeBuilder<Usable>& t) {
  t.Operation("Use", &Usable::Use);
}

}  // namespace qh
