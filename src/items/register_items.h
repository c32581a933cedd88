#pragma once

namespace qh {

// The usable items and the key puzzle (the key, the key hand, the key state, the locks, the bomb box's lid,
// the selector's weapon models) in the class table.
void RegisterItemsTypes();

}  // namespace qh
