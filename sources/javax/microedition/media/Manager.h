// Makes players.
#pragma once

#include "javax/microedition/media/Player.h"

namespace javax::microedition::media {

struct Manager {
    /// A player of a bundle resource, never null. A ".wav" is mixed from memory, anything else is streamed.
    /// A file that cannot be decoded is named once and ends at once whenever it is started.
    static Reference<Player> createPlayer(const Reference<java::lang::String>& locator);

    /// "audio/x-wav", and "audio/mpeg" while music is enabled. The protocol is ignored.
    static java::lang::ArrayReference<Reference<java::lang::String>> getSupportedContentTypes(
        const Reference<java::lang::String>& protocol);

    /// Plays no tone. Note -1 enables music with a duration above 0 and disables it with any other.
    static void playTone(int note, int duration, int volume);
};

}  // namespace javax::microedition::media
