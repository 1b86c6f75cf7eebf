#include "defaultpkg/framework/resources/Resources.h"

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

void Resources::reportDamaged(const Reference<String>& name) {
    host::logOnce("%s: missing from the bundle, or damaged", getResourceFile(name)->toUtf8().c_str());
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

Reference<Image> Resources::loadImage(const Reference<String>& name) {
    const auto in = openResource(name);
    const auto file = makeArray<char>(std::min(in->available(), RESOURCE_BUFFER_SIZE));
    Reference<Image> image =
        in->readFully(file.span()) ? Image::createImage(file, 0, file.length()) : nullptr;
    if (!image) reportDamaged(name);
    return image;
}

}  // namespace defaultpkg
