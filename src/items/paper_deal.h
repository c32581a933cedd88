#pragma once
// The door code and which paper shows it: dealt once per installation and kept in the stored settings, so
// every later game hides the code on the same paper. A stored deal that cannot be right (a code that is not
// four digits, a paper number that is missing, out of range or given twice) is no deal at all.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qh {

class Random;
class SettingsStore;

inline constexpr const char* kCreateSessionKey = "CreateSession";
inline constexpr const char* kDoorCodeKey = "DoorCode";
inline constexpr const char* kPaperIdKeyPrefix = "PaperID";

struct PaperDeal {
  std::string code;      // four digits, leading zeros kept
  std::vector<int> ids;  // the picture of the i-th paper object; picture 0 carries the code
};

std::string PaperIdKey(int index);
// Four decimal digits and nothing else.
bool IsDoorCode(std::string_view text);
// 7 -> "0007".
std::string FormatDoorCode(int code);

// The deal stored for `papers` paper objects and `pictures` pictures, or nothing when none is stored
// ("CreateSession" 0) or the stored one is unsound, with what is wrong in `why`.
std::optional<PaperDeal> ReadStoredDeal(const SettingsStore& settings, int papers, int pictures,
                                        std::string& why);
// A fresh deal: the pictures shuffled onto the papers (no more papers than pictures) and a code drawn from
// 0000 to 9999.
PaperDeal MakeDeal(Random& random, int papers, int pictures);
// Writes the deal and marks it made.
void StoreDeal(SettingsStore& settings, const PaperDeal& deal);

}  // namespace qh
