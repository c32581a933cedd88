/*
 * Publishes the running count of uses as a described field.
 */
#include "platform/kit/use_counter.h"

namespace qh {

void UseCounter::Describe(TypeBuilder<UseCounter>& t) {
  t.Field("uses", &UseCounter::uses);
}

}  // namespace qh
