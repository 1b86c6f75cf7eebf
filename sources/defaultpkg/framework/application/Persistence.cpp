#include "defaultpkg/framework/application/Persistence.h"

#include <string>

#include "defaultpkg/constants/Config.h"
#include "defaultpkg/framework/audio/SoundOptions.h"
#include "defaultpkg/framework/resources/Resources.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/RaceOptions.h"
#include "java/lang/Integer.h"
#include "javax/microedition/rms/RecordStore.h"

namespace defaultpkg {
namespace {

using javax::microedition::rms::RecordStore;

constexpr int RECORD_ID = 1;

/// Writes fields one after another; ints are big-endian.
struct RecordWriter {
    void byte(int value) { buffer[offset++] = static_cast<char>(value); }

    void field(bool value) { byte(value ? 1 : 0); }

    void field(int value) {
        for (int shift = 24; shift >= 0; shift -= 8) byte(value >> shift);
    }

    void field(const ArrayReference<char>& bytes) {
        for (const char value : bytes) byte(value);
    }

    const ArrayReference<char>& buffer;
    int offset;
};

struct RecordReader {
    char byte() { return buffer[offset++]; }

    void field(bool& value) { value = byte() != 0; }

    void field(int& value) {
        for (int i = 0; i < 4; ++i) value = value << 8 | (byte() & 0xFF);
    }

    void field(const ArrayReference<char>& bytes) {
        for (char& value : bytes) value = byte();
    }

    const ArrayReference<char>& buffer;
    int offset;
};

/// The layout of the career record, for both directions.
void transferCareer(auto& record) {
    record.field(Career::cheatsUsed);
    record.field(Career::unlockedTracks);
    record.field(Career::unlockedVehicles);
    record.field(Career::playerMoney);
    record.field(Career::playerShopUnlockLevel);
    record.field(Career::trackMedals);
    record.field(Career::playerShopItems);
    record.field(Career::tutorialMessagesShown);
    record.field(Career::vehicleUpgrades);
    record.field(Career::playerGameEndScreensShown);
}

/// The start of the options record; the three volume levels follow.
void transferOptionFlags(auto& record) {
    record.field(Career::tutorialComplete);
    record.field(Career::careerSaved);
    record.field(Career::cheatsUsed);
}

/// Quirk: a channel that was saved as off comes back on, and one that is off now stays off.
int restoredLevel(int stored, bool isOn) {
    if (!isOn) return 0;
    return stored >= 1 && stored <= SoundOptions::MAX_VOLUME_LEVEL ? stored
                                                                   : SoundOptions::DEFAULT_VOLUME_LEVEL;
}

/// The whole layout of a store's record, in bytes; 0 for a store without one.
int layoutSize(const Reference<String>& name) {
    return name->equals(Persistence::GAME_DATA_STORE)   ? Persistence::OPTIONS_RECORD_SIZE
           : name->equals(Persistence::GAME_FILE_STORE) ? Persistence::GAME_FILE_RECORD_SIZE
                                                        : 0;
}

/// Keeps aside a store whose record is shorter than its layout of `needed` bytes; false when it could not be
/// moved. A store is trusted as a whole by its checksum, but such a record is as useless as a damaged file.
bool setAsideIfShort(RecordStore& store, int needed) {
    const int length = store.getRecordSize(RECORD_ID);
    if (length < 0 || length >= needed) return true;
    return store.setAside("record of " + std::to_string(length) + " bytes, " + std::to_string(needed) +
                          " expected");
}

bool writeRecord(const Reference<String>& storeName, int length, int needed) {
    const auto store = RecordStore::openRecordStore(storeName, true);
    if (!store || !game().hook_isEnoughSpace()) return false;
    // A short store that could not be moved when it was read is still here, and opens as a sound one since
    // its checksum holds. It is moved now, or the save fails, as for a store that fails its checksum: writing
    // the new record into it would leave no copy of the old one.
    if (!setAsideIfShort(*store, needed)) return false;

    const bool written = store->getNumRecords() != 0
                             ? store->setRecord(RECORD_ID, Resources::resourceBuffer, 0, length)
                             : store->addRecord(Resources::resourceBuffer, 0, length) == RECORD_ID;
    store->closeRecordStore();
    return written;
}

/// Reads the record into the transfer buffer, and answers whether it holds its whole layout of `needed`
/// bytes. A shorter one is kept aside, so that the save that follows does not overwrite it.
bool readRecord(const Reference<String>& storeName, int needed) {
    const auto store = RecordStore::openRecordStore(storeName, false);
    if (!store) return false;

    const int length = store->getRecord(RECORD_ID, Resources::resourceBuffer, 0);
    setAsideIfShort(*store, needed);
    store->closeRecordStore();
    return length >= 0 && length >= needed;
}

}  // namespace

void Persistence::storeGameData(const Reference<String>& name) {
    const int length = game().storePersistentData(name, Resources::resourceBuffer, 0);
    if (!writeRecord(Config::PROJECT_NAME + name, length, layoutSize(name)))
        game().storingPersistentDataFailed(name);
}

void Persistence::restoreGameData(const Reference<String>& name) {
    if (!readRecord(Config::PROJECT_NAME + name, layoutSize(name))) {
        game().restoringPersistentDataFailed(name);
        return;
    }
    game().restorePersistentData(name, Resources::resourceBuffer, 0);
}

int Persistence::storePersistentData(const Reference<String>& name, const ArrayReference<char>& buffer,
                                     int offset) {
    if (name->equals(GAME_DATA_STORE)) return storeOptions(buffer, offset);
    if (name->equals(GAME_FILE_STORE)) return storeGameFile(buffer, offset);
    return 0;
}

int Persistence::restorePersistentData(const Reference<String>& name, const ArrayReference<char>& buffer,
                                       int offset) {
    if (name->equals(GAME_DATA_STORE)) return restoreOptions(buffer, offset);
    if (name->equals(GAME_FILE_STORE)) return restoreGameFile(buffer, offset);
    return 0;
}

void Persistence::restoringPersistentDataFailed(const Reference<String>& name) {
    if (name->equals(GAME_DATA_STORE)) {
        Career::tutorialComplete = Career::careerSaved = Career::cheatsUsed = false;
        RaceOptions::s_isTouchScreenSteeringEnabled = true;
        optionsLoaded = true;
    } else if (name->equals(GAME_FILE_STORE)) {
        Career::startNewCareer();
        Career::gameFileLoaded = true;
    }
}

int Persistence::storeOptions(const ArrayReference<char>& buffer, int offset) {
    RecordWriter record{buffer, offset};
    transferOptionFlags(record);
    record.byte(SoundOptions::getMusicVolumeLevel());
    record.byte(SoundOptions::getAmbienceVolumeLevel());
    record.byte(SoundOptions::getSoundEffectVolumeLevel());

    isOptionsChanged = false;
    return record.offset;
}

int Persistence::restoreOptions(const ArrayReference<char>& buffer, int offset) {
    RecordReader record{buffer, offset};
    transferOptionFlags(record);

    // A level is 0 exactly when its channel is off already, so the switches stay as they are.
    SoundOptions::setMusicVolumeLevel(restoredLevel(record.byte(), SoundOptions::_musicOn));
    SoundOptions::setAmbienceVolumeLevel(restoredLevel(record.byte(), SoundOptions::_ambienceOn));
    SoundOptions::setSoundEffectVolumeLevel(restoredLevel(record.byte(), SoundOptions::_effectsOn));

    RaceOptions::s_isTouchScreenSteeringEnabled = tiltControl != 1;
    optionsLoaded = true;
    return record.offset;
}

int Persistence::storeGameFile(const ArrayReference<char>& buffer, int offset) {
    RecordWriter record{buffer, offset};
    transferCareer(record);
    return record.offset;
}

int Persistence::restoreGameFile(const ArrayReference<char>& buffer, int offset) {
    RecordReader record{buffer, offset};
    transferCareer(record);

    if (Career::unlockedVehicles == 0) Career::unlockedVehicles = 1;
    Career::gameFileLoaded = true;
    return record.offset;
}

bool Persistence::hook_isEnoughSpace() {
    const int required = java::lang::Integer::parseInt(getAppProperty("MIDlet-Data-Size"_s)).value_or(0);
    return required <= RecordStore::getSizeAvailable();
}

void Persistence::initStatics() {
    GAME_DATA_STORE = "gd"_s;
    GAME_FILE_STORE = Config::PROJECT_NAME + "gf";
    LANGUAGE_DATA_STORE = "la"_s;
    optionsLoaded = isOptionsChanged = saveFailed = false;
    tiltControl = 0;
}

}  // namespace defaultpkg
