/*
 * Checks a pixel buffer against its stated size and writes it through libpng's simplified API.
 */
#include "platform/window/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace qh {

std::string WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int width,
                     int height) {
  // The size must match exactly, since libpng reads width * height * 4 bytes without knowing the
  // vector's length: 2 x 2 needs 16.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    return "no picture to write";
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 tells libpng the rows are tightly packed.
  if (!png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr)) {
    std::string why = image.message[0] ? image.message : "could not be written";
    return file.string() + ": " + why;
  }
  return {};
}

}  // namespace qh
