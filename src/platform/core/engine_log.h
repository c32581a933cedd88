#pragma once
// The engine's own lines in the debug log (failed loads, refused calls), one place so they read alike.
#include <string>

namespace qh {
class Engine;
void EngineError(Engine& engine, const std::string& line);
}  // namespace qh
