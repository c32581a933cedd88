#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qh {

// Replaces `target` with `contents` so that a crash or kill at any moment leaves either the old
// file or the new one: writes `target`.tmp in the same folder, flushes it to disk, renames it
// over `target` and flushes the folder so the rename itself survives a power cut.
// Returns false with a readable reason in `why`; never throws.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents, std::string& why);

// Writes all of `data` to the descriptor, going on after interruptions by signals. False with errno set when
// the system refuses or writes nothing.
bool WriteAll(int fd, std::string_view data);

// The temporary a write goes through; a kill can leave it behind, and the next write reuses it.
std::filesystem::path AtomicTempFile(const std::filesystem::path& target);

}  // namespace qh
