#include "javax/microedition/m3g/Loader.h"

#include <algorithm>

#include "com/halvora/m3g/M3GFile.h"
#include "com/halvora/platform/host/Log.h"
#include "java/lang/Class.h"
#include "javax/microedition/lcdui/Image.h"
#include "javax/microedition/m3g/Image2D.h"

namespace javax::microedition::m3g {
namespace {

namespace memory = com::halvora::memory;
using java::lang::String;

Loader::Outcome refusal(const char* reason) {
    return {.failure = reason};
}

bool isPng(std::span<const char> bytes) {
    const auto sameByte = [](char actual, std::uint8_t expected) {
        return static_cast<std::uint8_t>(actual) == expected;
    };
    const std::size_t length = std::min(bytes.size(), Loader::PNG_SIGNATURE.size());
    return std::ranges::equal(bytes.first(length), Loader::PNG_SIGNATURE, sameByte);
}

Loader::Outcome decode(const ArrayReference<char>& bytes) {
    if (!isPng(bytes.span())) {
        const com::halvora::m3g::M3GFile file(bytes);
        return {file.getObjects(), file.getFailure()};
    }

    const auto picture = lcdui::Image::createImage(bytes, 0, bytes.length());
    if (!picture) return refusal("the PNG image cannot be decoded");
    return {memory::arrayOf<Reference<Object3D>>({makeReference<Image2D>(Image2D::RGBA, picture)}), {}};
}

Loader::Outcome decodeRange(const ArrayReference<char>& data, int offset, int length) {
    if (!data || !memory::isRangeInside(offset, length, data.length()))
        return refusal("the range is not inside the array");
    return decode(length == data.length() ? data : memory::arrayFrom<char>(data.span(offset, length)));
}

/// Null when the resource cannot be opened or read to its end.
ArrayReference<char> readResource(const Reference<String>& name) {
    const auto stream = java::lang::Class::getResourceAsStream(name);
    if (!stream) return nullptr;

    const ArrayReference<char> bytes = makeArray<char>(stream->available());
    const bool isComplete = stream->readInto(bytes.span()) == bytes.length();
    stream->close();
    return isComplete ? bytes : nullptr;
}

Object3D::Objects report(const std::string& source, const Loader::Outcome& outcome) {
    if (!outcome.failure.empty()) {
        com::halvora::platform::host::log("cannot load %s: %s", source.c_str(), outcome.failure.c_str());
    }
    return outcome.objects;
}

}  // namespace

Object3D::Objects Loader::load(const Reference<String>& name) {
    return report(name ? name->toUtf8() : "a resource without a name", tryLoad(name));
}

Object3D::Objects Loader::load(const ArrayReference<char>& data, int offset, int length) {
    return report("3D data in memory", decodeRange(data, offset, length));
}

Loader::Outcome Loader::tryLoad(const Reference<String>& name) {
    // The chain of external references that has led here.
    static std::vector<std::u16string_view> openNames;

    if (std::ranges::count(openNames, viewOf(name)) > 0) return refusal("it refers back to itself");

    const ArrayReference<char> bytes = readResource(name);
    if (!bytes) return refusal("it is missing from the bundle");

    openNames.push_back(viewOf(name));
    Outcome outcome = decode(bytes);
    openNames.pop_back();
    return outcome;
}

}  // namespace javax::microedition::m3g
