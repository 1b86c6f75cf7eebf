// The catalogue overlay: a strip of advertised games that a host draws over one of its screens with OpenGL
// ES.
#pragma once

#include "qkads/QKads/Geometry.h"

namespace qkads {

// There is one overlay to a process, on the thread of the OpenGL context.
extern "C" {

/// 1 while a game's panel is fully open.
extern int QKadsIsModal;

/// The ways that the strip can run from its point, for `QKadsInit`.
enum QKdrawDir {
    QK_TOWARDS_MINUS_X = 0,
    QK_TOWARDS_MINUS_Y = 1,
    QK_TOWARDS_PLUS_X = 2,
    QK_TOWARDS_PLUS_Y = 3
};

/// Installs a waiting update, asks the server for another, and plays the intro. With a `drawDir` that is none
/// of `QKdrawDir` the overlay draws nothing and takes no touches.
void QKadsInit(const char* appId, float x, float y, int drawDir);

/// Runs the overlay's 30 ticks a second, and draws it. Answers a web link that the host is to open, or null.
const char* QKadsTick();

/// Gives up the texture, until the next `QKadsInit`.
void QKadsCleanup();

/// Ends the download and forgets everything: for the end of the application.
void QKadsShutDown();

/// The identifier of the first `QKadsInit`; null before that.
const char* QKadsGetMyAppId();

/// In the host's frame. The overlay tells no touches apart.
void QKadsTouchBegan(CGPoint point);
void QKadsTouchMoved(CGPoint point);
void QKadsTouchEnded();
void QKadsTouchCanceled();
}

}  // namespace qkads
