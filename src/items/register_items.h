#pragma once

namespace qh {

// The usable items in the class table: the key puzzle (the key, the key hand, the key state, the locks), the
// selector's weapon models, and the puzzles (the code panel and its papers, the phones, the photos, the
// ladder, the bomb with its box lid and keys).
void RegisterItemsTypes();

}  // namespace qh
