#include "tools/bundle/Picture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <stb_image_write.h>

#include <algorithm>
#include <memory>

namespace bundle {
namespace {

template <typename Object, typename Release>
auto owned(Object* object, Release release) {
    return std::unique_ptr<Object, Release>(object, release);
}

Picture::Pixel fromPremultiplied(std::uint32_t argb) {
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 0) return {};

    const auto channel = [=](int shift) {
        return std::uint8_t(std::min(255u, ((argb >> shift & 0xFF) * 255 + alpha / 2) / alpha));
    };
    return {channel(16), channel(8), channel(0), std::uint8_t(alpha)};
}

void appendBytes(void* file, void* data, int length) {
    auto& bytes = *static_cast<Bytes*>(file);
    std::copy_n(static_cast<const std::uint8_t*>(data), length, std::back_inserter(bytes));
}

}  // namespace

Picture Picture::fromSvg(const std::string& svg, int width, int height) {
    const auto surface =
        owned(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    const auto context = owned(cairo_create(surface.get()), cairo_destroy);
    const RsvgRectangle viewport{0, 0, double(width), double(height)};

    GError* error = nullptr;
    const auto drawing =
        owned(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error),
              g_object_unref);
    if (!drawing || !rsvg_handle_render_document(drawing.get(), context.get(), &viewport, &error)) {
        throw std::invalid_argument(owned(error, g_error_free)->message);
    }
    cairo_surface_flush(surface.get());

    Picture picture(width, height);
    const auto* drawn = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    std::transform(drawn, drawn + picture.pixels.size(), picture.pixels.begin(), fromPremultiplied);
    return picture;
}

Bytes Picture::png() const {
    Bytes file;
    if (!stbi_write_png_to_func(appendBytes, &file, width, height, sizeof(Pixel), pixels.data(), 0)) {
        throw std::runtime_error("a picture could not be encoded");
    }
    return file;
}

}  // namespace bundle
