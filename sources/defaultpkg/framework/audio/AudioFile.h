// One entry of the sound index.
#pragma once

#include "defaultpkg/base/ClassState.h"
#include "defaultpkg/base/Runtime.h"

namespace defaultpkg {

class AudioFile final : public Identified<AudioFile, 0x70000063>, public ClassState<AudioFile> {
public:
    // The channels that a sound can belong to.
    static constexpr int TYPE_EFFECT = 0;
    static constexpr int TYPE_MUSIC = 1;
    static constexpr int TYPE_AMBIENCE = 2;

    // The kinds of file that the index names; any other kind has no file and stays silent.
    static constexpr int FILE_MIDI = 1;
    static constexpr int FILE_WAVE = 2;
    static constexpr int FILE_MP3 = 3;
    static constexpr int FILE_OGG = 4;

    AudioFile(int soundId, int type, int fileType, int priority, bool looped, bool manipulable,
              int audioObjectIdx, int offset)
        : _soundId(soundId),
          _type(type),
          _fileType(fileType),
          _priority(priority),
          _looped(looped),
          _manipulable(manipulable),
          _audioObjectIdx(audioObjectIdx),
          _offset(offset) {}

    int _getSoundId() const { return _soundId; }
    int _getType() const { return _type; }
    int _getFileType() const { return _fileType; }
    int _getPriority() const { return _priority; }
    bool _isLooped() const { return _looped; }
    bool _isManipulable() const { return _manipulable; }
    int _getOffset() const { return _offset; }
    int _getLength() const { return _length; }
    void _setLength(int length) { _length = length; }

    /// The sound whose file this one plays; its own id when it has a file.
    int _getAudioObjectIdx() const { return _audioObjectIdx; }

    /// Both are null for an unknown file type.
    Reference<String> _getAudioFileSuffix() const { return ofFileType({".mid", ".wav", ".mp3", ".ogg"}); }
    Reference<String> _getAudioType() const {
        return ofFileType({"audio/midi", "audio/x-wav", "audio/mpeg", "audio/ogg"});
    }

private:
    Reference<String> ofFileType(const char* const (&texts)[4]) const {
        return _fileType >= FILE_MIDI && _fileType <= FILE_OGG
                   ? String::fromUtf8(texts[_fileType - FILE_MIDI])
                   : nullptr;
    }

    int _soundId;
    int _type;
    int _fileType;
    int _priority;
    bool _looped;
    bool _manipulable;
    int _audioObjectIdx;
    int _offset;
    int _length = 0;
};

}  // namespace defaultpkg
