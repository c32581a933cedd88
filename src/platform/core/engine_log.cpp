#include "platform/core/engine_log.h"

#include <iostream>

#include "platform/core/engine.h"
#include "platform/services/debug_log.h"

namespace qh {

// An engine without a log (a benchmark, a bare test) still says what went wrong, on standard error.
void EngineError(Engine& engine, const std::string& line) {
  if (DebugLog* log = engine.services().log)
    log->Error(line);
  else
    std::cerr << "error: " << line << "\n";
}

}  // namespace qh
