/*
 * Makes the valve's noise flag reachable by name through its type description.
 */
#include "neighbours/valve.h"

namespace qh {

void Valve::Describe(TypeBuilder<Valve>& t) {
  t.Field("noiseCount", &Valve::noiseCount);
}

}  // namespace qh
