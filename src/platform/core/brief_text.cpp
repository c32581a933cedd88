#include "platform/core/brief_text.h"

namespace qh {

std::string BriefText(std::string_view text, std::size_t max) {
  if (text.size() <= max) return std::string(text);
  constexpr std::string_view kEllipsis = "...";
  std::size_t cut = max > kEllipsis.size() ? max - kEllipsis.size() : 0;
  // Step back over continuation bytes so a multi-byte character is kept whole or left out whole.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    --cut;
  return std::string(text.substr(0, cut)) + std::string(kEllipsis);
}

}  // namespace qh
