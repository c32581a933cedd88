#include "platform/core/engine_log.h"

#include <iostream>

#include "platform/core/engine.h"

namespace qh {

// Until the debug-log service is wired in, engine lines go to standard error.
void LogLine(Engine&, const std::string& line) {
  std::cerr << line << "\n";
}
void LogError(Engine&, const std::string& line) {
  std::cerr << "error: " << line << "\n";
}

}  // namespace qh
