/*
 * Makes, stores and reads back a deal: a four-digit code plus one picture number per paper.
 * Reading checks the deal entry by entry and gives it back complete or not at all, so that the
 * caller can make and store a new one. Reading and storing share the settings keys, so a change to
 * one side must be matched in the other.
 */
#include "items/paper_deal.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <set>
#include <variant>

#include "platform/services/random.h"
#include "platform/services/settings_store.h"

namespace qh {

std::string PaperIdKey(int index) {
  return kPaperIdKeyPrefix + std::to_string(index);
}

bool IsDoorCode(std::string_view text) {
  return text.size() == 4 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string FormatDoorCode(int code) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04d", code);
  return digits;
}

std::optional<PaperDeal> ReadStoredDeal(const SettingsStore& settings, int papers, int pictures,
                                        std::string& why) {
  if (settings.GetInt(kCreateSessionKey) == 0) return std::nullopt;
  const SettingsStore::Values& stored = settings.All();
  PaperDeal deal;
  deal.code = settings.GetString(kDoorCodeKey);
  if (!IsDoorCode(deal.code)) {
    // Looks at the raw entry, to tell a missing or non-text value from a text of the wrong form.
    auto it = stored.find(kDoorCodeKey);
    why = it == stored.end() || !std::holds_alternative<std::string>(it->second)
              ? std::string("no DoorCode")
              : "DoorCode \"" + deal.code + "\" is not four digits";
    return std::nullopt;
  }
  std::set<int> seen;
  for (int i = 0; i < papers; ++i) {
    const std::string key = PaperIdKey(i);
    auto it = stored.find(key);
    if (it == stored.end() || !std::holds_alternative<int>(it->second)) {
      why = "no " + key;
      return std::nullopt;
    }
    const int id = std::get<int>(it->second);
    if (id < 0 || id >= pictures) {
      why = key + " " + std::to_string(id) + " is outside 0.." + std::to_string(pictures - 1);
      return std::nullopt;
    }
    // insert gives false in `second` when the number is already in the set: ids 2, 0, 2 fail at
    // index 2.
    if (!seen.insert(id).second) {
      why = key + " " + std::to_string(id) + " is dealt twice";
      return std::nullopt;
    }
    deal.ids.push_back(id);
  }
  return deal;
}

PaperDeal MakeDeal(Random& random, int papers, int pictures) {
  std::vector<int> shuffled(static_cast<size_t>(std::max(pictures, 0)));
  std::iota(shuffled.begin(), shuffled.end(), 0);
  // Fisher-Yates from the top: each place takes one of the entries not yet placed.
  for (int m = pictures; m >= 2; --m)
    std::swap(shuffled[static_cast<size_t>(random.Range(0, m))], shuffled[static_cast<size_t>(m - 1)]);
  PaperDeal deal;
  // Shuffling all the pictures before cutting makes the number of draws depend on `pictures`
  // alone: 5 pictures take 4 draws, then one for the code, however many papers there are.
  deal.ids.assign(shuffled.begin(), shuffled.begin() + std::clamp(papers, 0, pictures));
  deal.code = FormatDoorCode(random.Range(0, 10000));
  return deal;
}

void StoreDeal(SettingsStore& settings, const PaperDeal& deal) {
  for (size_t i = 0; i < deal.ids.size(); ++i)
    settings.SetInt(PaperIdKey(static_cast<int>(i)), deal.ids[i]);
  settings.SetString(kDoorCodeKey, deal.code);
  // Set last, because ReadStoredDeal takes a 0 here as no deal: the keys it vouches for are
  // already written.
  settings.SetInt(kCreateSessionKey, 1);
}

}  // namespace qh
