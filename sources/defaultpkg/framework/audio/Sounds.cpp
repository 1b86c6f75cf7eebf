#include "defaultpkg/framework/audio/Sounds.h"

#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/framework/resources/ResourceLoader.h"

namespace defaultpkg {
namespace {

Reference<AudioFile> readIndexEntry(DataInputStream& in) {
    constexpr int LOOPED = 1;
    constexpr int MANIPULABLE = 2;

    const int id = in.readUnsignedByte();
    const int type = in.readUnsignedByte();
    const int fileType = in.readUnsignedByte();
    const int priority = in.readUnsignedByte();
    const int flags = in.readUnsignedByte();
    const int audioObject = in.readUnsignedByte();
    return makeReference<AudioFile>(id, type, fileType, priority, flags & LOOPED, flags & MANIPULABLE,
                                    audioObject, 0);
}

}  // namespace

void Sounds::_loadAudioData() {
    constexpr int HEADER_SIZE = 3;

    if (std::exchange(_soundsInitialized, true)) return;

    const auto in = Resources::openResource(_AUDIO_RESOURCE_NAME);
    in->skipBytes(HEADER_SIZE);
    for (int count = in->readUnsignedByte(); count > 0; --count) {
        const Reference<AudioFile> file = readIndexEntry(*in);
        if (!in->hasFailed() && _soundFiles.hasIndex(file->_getSoundId()))
            _soundFiles[file->_getSoundId()] = file;
    }
    if (in->hasFailed()) Resources::reportDamaged(_AUDIO_RESOURCE_NAME);
}

/// The entry that owns the sound's data; null when there is no playable one.
Reference<AudioFile> Sounds::fileOf(int sound) {
    if (!_soundFiles[sound]) return nullptr;

    const int owner = _soundFiles[sound]->_getAudioObjectIdx();
    const bool playable =
        _soundFiles.hasIndex(owner) && _soundFiles[owner] && _soundFiles[owner]->_getAudioFileSuffix();
    return playable ? _soundFiles[owner] : nullptr;
}

bool Sounds::isSoundNeeded(int sound) {
    return fileOf(sound) && ResourceLoader::isResourceNeeded(CTables::SOUND_GROUPS, sound);
}

int Sounds::_prepareSoundResourceLoading() {
    int needed = 0;
    for (int sound = 0; sound < CSounds::COUNT; ++sound) {
        if (isSoundNeeded(sound)) {
            ++needed;
        } else {
            releaseSound(sound);
        }
    }
    return needed;
}

void Sounds::releaseSound(int sound) {
    for (int* music : {&AudioControl::_currentMusic, &AudioControl::_nextMusic}) {
        if (*music == sound) *music = AudioControl::NO_MUSIC;
    }
    for (auto player = std::exchange(_soundPlayers[sound], nullptr); player;
         player = player->getNextPlayer()) {
        player->dispose();
    }
}

void Sounds::_openSoundDataStreamIfNeeded() {
    // Quirk: the pass opens the index and never reads it. Each player reads a file of its own.
    ResourceLoader::openPassStream(String::fromUtf8(_AUDIO_RESOURCE_NAME));
}

void Sounds::_closeSoundDataStreamIfExists() {
    ResourceLoader::closePassStream();
}

bool Sounds::_loadNextSound() {
    const int sound = ResourceLoader::_nextResourceToLoad++;
    if (sound < CSounds::COUNT && isSoundNeeded(sound)) {
        if (!_soundPlayers[sound]) _soundPlayers[sound] = makeReference<AudioPlayer>(fileOf(sound), nullptr);
        ResourceLoader::countStep();
    }
    if (sound + 1 < CSounds::COUNT) return false;

    _closeSoundDataStreamIfExists();
    return true;
}

Reference<AudioPlayer> Sounds::getFreePlayer(int sound) {
    const Reference<AudioPlayer> first = getPlayer(sound);
    if (!first) return nullptr;

    for (Reference<AudioPlayer> player = first; player; player = player->getNextPlayer()) {
        if (!player->isPlaying()) return player;
    }
    const auto added = makeReference<AudioPlayer>(fileOf(sound), first);
    return added->_isProperlyInitialized() ? added : nullptr;
}

void Sounds::initStatics() {
    CSounds::__clinit();
    _soundsInitialized = false;
    _soundFiles = makeArray<Reference<AudioFile>>(CSounds::COUNT);
    _soundPlayers = makeArray<Reference<AudioPlayer>>(CSounds::COUNT);
}

void Sounds::releaseStatics() {
    _soundFiles = nullptr;
    _soundPlayers = nullptr;
}

}  // namespace defaultpkg
