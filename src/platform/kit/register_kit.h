#pragma once

namespace qh {
// Registers the first-person kit's classes and enumerations.
void RegisterKitTypes();
}  // namespace qh
