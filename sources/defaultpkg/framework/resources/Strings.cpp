#include "defaultpkg/framework/resources/Strings.h"

#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/constants/Config.h"
#include "defaultpkg/framework/GameServices.h"
#include "defaultpkg/framework/resources/ResourceLoader.h"

namespace defaultpkg {
namespace {

constexpr int HEADER_SIZE = 3;
constexpr int FIELD_SIZE = 2;  ///< of a count, an id or a length

}  // namespace

Reference<String> Strings::resourceName() {
    return "/" + Config::PROJECT_NAME + game().getLanguageCode();
}

void Strings::_initStringSupport() {
    const auto in = Resources::openResource(resourceName());
    in->skipBytes(HEADER_SIZE);
    const int entryCount = in->readUnsignedShort();

    int position = HEADER_SIZE + FIELD_SIZE;
    int lastId = -1;
    for (int entry = 0; entry < entryCount; ++entry) {
        const int id = in->readUnsignedShort();
        const int length = in->readUnsignedShort();
        in->skipBytes(length);
        if (in->hasFailed()) break;

        // The pass reads forwards only, so an entry out of order is of no use.
        if (id > lastId && id < CStrings::COUNT) {
            _stringOffsets[id] = position + FIELD_SIZE;
            lastId = id;
        }
        position += 2 * FIELD_SIZE + length;
    }
    // Without its texts no menu or message could be read, nor left.
    if (in->hasFailed()) Resources::stopWithout(resourceName()->toUtf8().c_str());
}

bool Strings::isStringWanted(int id) {
    return _stringOffsets[id] != 0 && ResourceLoader::isResourceNeeded(CTables::STRING_GROUPS, id);
}

int Strings::_prepareStringResourceLoading() {
    int missing = 0;
    for (int id = 0; id < CStrings::COUNT; ++id) {
        if (!isStringWanted(id)) {
            _loadedStrings[id] = nullptr;
        } else if (!_loadedStrings[id]) {
            ++missing;
        }
    }
    return missing;
}

void Strings::_openStringDataStreamIfNeeded() {
    if (!ResourceLoader::_resourceStream && ResourceLoader::openPassStream(resourceName())) findNextString();
}

void Strings::findNextString() {
    int& id = ResourceLoader::_nextResourceToLoad;
    while (id < CStrings::COUNT && !isStringWanted(id)) ++id;
}

bool Strings::_loadNextString() {
    int& id = ResourceLoader::_nextResourceToLoad;
    if (id < CStrings::COUNT) {
        readString(id++);
        findNextString();
    }
    if (id < CStrings::COUNT) return false;

    ResourceLoader::closePassStream();
    return true;
}

void Strings::readString(int id) {
    if (_loadedStrings[id]) return;

    DataInputStream& in = *ResourceLoader::_resourceStream;
    in.skipBytes(_stringOffsets[id] - ResourceLoader::_alreadySkippedBytes);
    const int length = in.readUnsignedShort();
    in.readFully(Resources::resourceBuffer, 0, length);
    ResourceLoader::_alreadySkippedBytes = _stringOffsets[id] + FIELD_SIZE + length;

    // Through the buffer, so that a text which claims more than its entry holds cannot derail the pass.
    _loadedStrings[id] = in.hasFailed() ? nullptr : Resources::openResourceBuffer(length)->readUTF();
    if (!_loadedStrings[id]) Resources::reportDamaged(resourceName());
    ResourceLoader::countStep();
}

void Strings::initStatics() {
    CStrings::__clinit();
    _loadedStrings = makeArray<Reference<String>>(CStrings::COUNT);
    _stringOffsets = makeArray<int>(CStrings::COUNT);
}

void Strings::releaseStatics() {
    _loadedStrings = nullptr;
    _stringOffsets = nullptr;
}

}  // namespace defaultpkg
