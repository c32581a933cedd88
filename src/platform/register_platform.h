#pragma once

namespace qh {
// Registers every engine class and enumeration with the reflection registry. Call once at start-up.
void RegisterPlatformTypes();
}  // namespace qh
