#include "platform/core/engine_log.h"

#include "platform/core/engine.h"
#include "platform/services/debug_log.h"

namespace qh {

// An engine made without a log has one that still says errors on standard error.
void EngineError(Engine& engine, const std::string& line) {
  engine.log().Error(line);
}

}  // namespace qh
