#include "javax/microedition/media/Manager.h"

#include "com/halvora/platform/media/MixedPlayer.h"
#include "com/halvora/platform/media/Mixer.h"

namespace javax::microedition::media {

using com::halvora::memory::arrayOf;
using com::halvora::platform::media::MixedPlayer;
using com::halvora::platform::media::Mixer;
using java::lang::String;
using java::lang::operator""_s;

Reference<Player> Manager::createPlayer(const Reference<String>& locator) {
    return java::lang::makeReference<MixedPlayer>(locator->toUtf8());
}

java::lang::ArrayReference<Reference<String>> Manager::getSupportedContentTypes(
    const Reference<String>& /*protocol*/) {
    if (!Mixer::getInstance().isMusicEnabled()) return arrayOf({"audio/x-wav"_s});
    return arrayOf({"audio/x-wav"_s, "audio/mpeg"_s});
}

void Manager::playTone(int note, int duration, int /*volume*/) {
    constexpr int MUSIC_SWITCH = -1;
    if (note == MUSIC_SWITCH) Mixer::getInstance().setMusicEnabled(duration > 0);
}

}  // namespace javax::microedition::media
