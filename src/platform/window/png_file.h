#pragma once
// Writes RGBA pixels (top row first) as a PNG file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qh {

// Empty on success, else why the file could not be written.
std::string WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width,
                     int height);

}  // namespace qh
