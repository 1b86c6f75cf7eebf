#include "defaultpkg/framework/resources/Resources.h"

#include <string_view>

#include "com/halvora/platform/host/Log.h"
#include "java/io/ByteArrayInputStream.h"
#include "java/lang/Class.h"
#include "javax/microedition/lcdui/Image.h"

namespace defaultpkg {

namespace host = com::halvora::platform::host;

Reference<String> Resources::getResourceFile(const Reference<String>& name) {
    return name->view().starts_with(u'/') ? name : "/" + name;
}

Reference<DataInputStream> Resources::openResource(const Reference<String>& name) {
    const auto file = java::lang::Class::getResourceAsStream(getResourceFile(name));
    if (!file) reportDamaged(name);
    return makeReference<DataInputStream>(file);
}

bool Resources::isInBundle(const Reference<String>& name) {
    return java::lang::Class::getResourceAsStream(getResourceFile(name)) != nullptr;
}

std::string Resources::describeFault(const Reference<String>& name, Fault fault) {
    const char* problem = !isInBundle(name)           ? "missing from the bundle"
                          : fault == Fault::CUT_SHORT ? "cut short"
                                                      : "damaged";
    return getResourceFile(name)->toUtf8() + ": " + problem;
}

void Resources::stopWithout(const char* name) {
    const std::string fault = describeFault(String::fromUtf8(name), Fault::CUT_SHORT);
    host::exitWith("%s; the game cannot start without it", fault.c_str());
}

void Resources::stopOnSenseless(const char* name, const std::string& fault) {
    const std::string damaged = describeFault(String::fromUtf8(name), Fault::SENSELESS);
    host::exitWith("%s; %s", damaged.c_str(), fault.c_str());
}

void Resources::reportDamaged(const Reference<String>& name, Fault fault) {
    host::logOnce("%s", describeFault(name, fault).c_str());
}

int Resources::loadResourceToResourceBuffer(const Reference<String>& name) {
    const auto in = openResource(name);
    const int length = in->available();
    if (length > 0 && in->readFully(resourceBuffer, 0, length)) return length;

    reportDamaged(name);
    return -1;
}

int Resources::loadResourceToResourceBuffer(const Reference<String>& name, int index, bool skipHeader) {
    constexpr int HEADER_SIZE = 3;

    const auto in = openResource(name);
    if (skipHeader) in->skipBytes(HEADER_SIZE);
    for (int entry = 0; entry < index && !in->hasFailed(); ++entry) in->skipBytes(in->readUnsignedShort());

    const int length = in->readUnsignedShort();
    in->readFully(resourceBuffer, 0, length);
    if (index >= 0 && !in->hasFailed()) return length;

    reportDamaged(name);
    return -1;
}

Reference<DataInputStream> Resources::openResourceBuffer(int length) {
    return makeReference<DataInputStream>(
        makeReference<java::io::ByteArrayInputStream>(resourceBuffer, 0, std::max(length, 0)));
}

bool Resources::endsLikeAPicture(std::span<const char> file) {
    // The last chunk of every PNG file, with its checksum.
    constexpr std::string_view END_CHUNK("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    return std::string_view(file.data(), file.size()).ends_with(END_CHUNK);
}

Reference<Image> Resources::loadImage(const Reference<String>& name) {
    const auto in = openResource(name);
    const auto file = makeArray<char>(std::min(in->available(), RESOURCE_BUFFER_SIZE));
    Reference<Image> image =
        in->readFully(file.span()) ? Image::createImage(file, 0, file.length()) : nullptr;
    if (!image) reportDamaged(name, endsLikeAPicture(file.span()) ? Fault::SENSELESS : Fault::CUT_SHORT);
    return image;
}

}  // namespace defaultpkg
