#include "tools/bundle/models/Texture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <stdexcept>

namespace bundle::models {
namespace {

template <typename Object, typename Release>
auto owned(Object* object, Release release) {
    return std::unique_ptr<Object, Release>(object, release);
}

cairo_status_t appendBytes(void* file, const unsigned char* data, unsigned length) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(file);
    bytes.insert(bytes.end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Texture::Texture(int size) : Texture(size, true) {}

Texture::Texture(int size, bool isOpaque)
    : _size(size),
      _surface(cairo_image_surface_create(isOpaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, size, size),
               cairo_surface_destroy),
      _pixels(reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(_surface.get()))) {}

Texture Texture::fromSvg(const std::string& svg, int size) {
    Texture texture(size, false);
    const RsvgRectangle viewport{0, 0, double(size), double(size)};
    const auto context = owned(cairo_create(texture._surface.get()), cairo_destroy);

    GError* error = nullptr;
    const auto picture = owned(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    if (!picture || !rsvg_handle_render_document(picture.get(), context.get(), &viewport, &error)) {
        throw std::invalid_argument(owned(error, g_error_free)->message);
    }

    cairo_surface_flush(texture._surface.get());
    return texture;
}

void Texture::paintRamps(const Palette& palette) {
    const double unitsInPixel = double(Palette::TEXTURE_UNITS) / _size;

    for (int y = _size * Palette::FIRST_RAMP_ROW / Palette::TEXTURE_UNITS; y < _size; ++y) {
        for (int x = 0; x < _size; ++x) {
            pixel(x, y) = palette.rampColour((x + 0.5) * unitsInPixel, (y + 0.5) * unitsInPixel);
        }
    }
}

std::vector<std::uint8_t> Texture::png() const {
    std::vector<std::uint8_t> file;
    cairo_surface_mark_dirty(_surface.get());
    if (cairo_surface_write_to_png_stream(_surface.get(), appendBytes, &file) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("a texture could not be encoded");
    }
    return file;
}

}  // namespace bundle::models
