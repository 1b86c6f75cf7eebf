#include "com/halvora/platform/host/Bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace com::halvora::platform::host {
namespace {

constexpr std::string_view PNG_SIGNATURE = "\x89PNG\r\n\x1A\n";
constexpr int MAX_SIDE = 4096;
constexpr int RGBA = 4;

}  // namespace

std::optional<PictureSize> readPngSize(std::span<const char> file) {
    if (!std::string_view(file.data(), file.size()).starts_with(PNG_SIGNATURE)) return std::nullopt;

    PictureSize picture;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(file.data()), static_cast<int>(file.size()),
                               &picture.width, &picture.height, nullptr))
        return std::nullopt;
    if (picture.width > MAX_SIDE || picture.height > MAX_SIDE) return std::nullopt;
    return picture;
}

std::optional<Bitmap> decodePng(std::span<const char> file) {
    if (!readPngSize(file)) return std::nullopt;

    const auto* bytes = reinterpret_cast<const stbi_uc*>(file.data());
    const int size = static_cast<int>(file.size());
    int width = 0;
    int height = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
        stbi_load_from_memory(bytes, size, &width, &height, nullptr, RGBA), &stbi_image_free);
    if (!rgba) return std::nullopt;

    Bitmap bitmap(width, height);
    std::memcpy(bitmap.pixels.data(), rgba.get(), bitmap.pixels.size() * RGBA);
    std::ranges::transform(bitmap.pixels, bitmap.pixels.begin(), swapRedAndBlue);
    return bitmap;
}

std::vector<char> encodePng(const Bitmap& bitmap) {
    std::vector<std::uint32_t> rgba(bitmap.pixels.size());
    std::ranges::transform(bitmap.pixels, rgba.begin(), swapRedAndBlue);

    std::vector<char> file;
    const auto append = [](void* context, void* data, int size) {
        auto& bytes = *static_cast<std::vector<char>*>(context);
        bytes.insert(bytes.end(), static_cast<char*>(data), static_cast<char*>(data) + size);
    };
    stbi_write_png_to_func(append, &file, bitmap.width, bitmap.height, RGBA, rgba.data(),
                           bitmap.width * RGBA);
    return file;
}

}  // namespace com::halvora::platform::host
