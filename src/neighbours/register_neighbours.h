#pragma once

namespace qh {
// Registers the noise-and-neighbours classes and enumerations. Idempotent.
void RegisterNeighboursTypes();
}  // namespace qh
