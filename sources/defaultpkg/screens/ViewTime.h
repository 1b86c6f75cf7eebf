// The time base of everything on a screen that moves by itself.
#pragma once

namespace defaultpkg {

/// Milliseconds since the current view was entered. It stands still at the view's time-out, and is never
/// negative, not even when that time-out is left over from an earlier view.
int viewElapsedTime();

}  // namespace defaultpkg
