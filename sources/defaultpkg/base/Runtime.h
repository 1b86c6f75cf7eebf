// Brings the runtime's everyday names into the game's namespace.
#pragma once

#include "com/halvora/memory/Array.h"
#include "java/lang/String.h"

namespace javax::microedition::lcdui {
class Graphics;
class Image;
}  // namespace javax::microedition::lcdui

namespace defaultpkg {

using com::halvora::memory::arrayFrom;
using com::halvora::memory::arrayOf;
using com::halvora::memory::ArrayReference;
using com::halvora::memory::makeArray;
using com::halvora::memory::makeReference;
using com::halvora::memory::Reference;
using com::halvora::memory::referenceCast;
using java::lang::Identified;
using java::lang::Interface;
using java::lang::Object;
using java::lang::String;
using java::lang::operator""_s;
using javax::microedition::lcdui::Graphics;
using javax::microedition::lcdui::Image;

/// The game's screen, in pixels.
constexpr int SCREEN_WIDTH = 480;
constexpr int SCREEN_HEIGHT = 320;

}  // namespace defaultpkg
