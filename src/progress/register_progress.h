#pragma once

namespace qh {
// The game-progress classes (and the breakable package they hook into). Idempotent.
void RegisterProgressTypes();
}  // namespace qh
