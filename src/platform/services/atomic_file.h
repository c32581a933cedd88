#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qh {

// Replaces `target` with `contents` so that a crash or kill at any moment leaves either the old
// file or the new one: writes a temporary of a name no other writer uses (`target`.tmp-XXXXXX, made
// by mkstemp) in the same folder, flushes it to disk, renames it over `target` and flushes the folder
// so the rename itself survives a power cut.
// Returns false with a readable reason in `why`; never throws.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents, std::string& why);

// Writes all of `data` to the descriptor, going on after interruptions by signals. False with errno set when
// the system refuses or writes nothing.
bool WriteAll(int fd, std::string_view data);

// What the temporaries of writes to `target` are named after: `target`.tmp, followed by "-" and six
// characters of mkstemp's choosing.
std::filesystem::path AtomicTempPrefix(const std::filesystem::path& target);

// Regular files beside `target` that a killed write left behind (also the bare `target`.tmp older
// launches used). Only a writer that knows no other is writing may remove them.
std::vector<std::filesystem::path> LeftoverTempFiles(const std::filesystem::path& target);

}  // namespace qh
