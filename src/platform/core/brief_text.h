#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qh {

// How much of a value a message repeats: enough to recognise it, never the megabyte a hostile or broken
// file can hold in one value.
inline constexpr std::size_t kBriefTextLength = 60;

// `text` as a message quotes it: whole when short, otherwise its first characters and "...", cut between
// UTF-8 characters so the message stays valid text.
std::string BriefText(std::string_view text, std::size_t max = kBriefTextLength);

}  // namespace qh
