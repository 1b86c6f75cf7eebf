// The framework's share of the game class.
#pragma once

#include "defaultpkg/base/Topics.h"
#include "defaultpkg/framework/application/Browser.h"
#include "defaultpkg/framework/application/DormantState.h"
#include "defaultpkg/framework/application/Languages.h"
#include "defaultpkg/framework/application/Lifecycle.h"
#include "defaultpkg/framework/application/MainLoop.h"
#include "defaultpkg/framework/application/Persistence.h"
#include "defaultpkg/framework/application/Startup.h"
#include "defaultpkg/framework/audio/AudioControl.h"
#include "defaultpkg/framework/audio/SoundOptions.h"
#include "defaultpkg/framework/audio/Sounds.h"
#include "defaultpkg/framework/drawing/CanvasOverlays.h"
#include "defaultpkg/framework/drawing/DecoratedBox.h"
#include "defaultpkg/framework/drawing/Drawing.h"
#include "defaultpkg/framework/drawing/OutfitLoader.h"
#include "defaultpkg/framework/drawing/Outfits.h"
#include "defaultpkg/framework/drawing/SplashScreens.h"
#include "defaultpkg/framework/input/Gestures.h"
#include "defaultpkg/framework/input/KeySequences.h"
#include "defaultpkg/framework/input/Keys.h"
#include "defaultpkg/framework/input/Pointers.h"
#include "defaultpkg/framework/resources/Database.h"
#include "defaultpkg/framework/resources/LoadingViews.h"
#include "defaultpkg/framework/resources/ResourceLoader.h"
#include "defaultpkg/framework/resources/Resources.h"
#include "defaultpkg/framework/resources/Strings.h"
#include "defaultpkg/framework/text/CustomFonts.h"
#include "defaultpkg/framework/text/Fonts.h"
#include "defaultpkg/framework/text/Lists.h"
#include "defaultpkg/framework/text/Markup.h"
#include "defaultpkg/framework/text/TextBoxes.h"
#include "defaultpkg/framework/text/TextChecks.h"
#include "defaultpkg/framework/text/TextDrawing.h"
#include "defaultpkg/framework/text/TextMetrics.h"
#include "defaultpkg/framework/views/Commands.h"
#include "defaultpkg/framework/views/ViewHandler.h"
#include "defaultpkg/framework/views/ViewPainting.h"
#include "defaultpkg/framework/views/ViewTables.h"
#include "defaultpkg/model/Career.h"
#include "defaultpkg/model/FixedPoint.h"
#include "defaultpkg/model/Timing.h"

namespace defaultpkg {

using FrameworkTopics = Topics<
    // What the framework and the game share.
    FixedPoint, Timing, Career,
    // The application.
    Lifecycle, MainLoop, Startup, Persistence, Languages, Browser, DormantState,
    // Views and input.
    ViewTables, ViewHandler, Commands, ViewPainting, Keys, KeySequences, Pointers, Gestures,
    // Resources and sound.
    Resources, Database, ResourceLoader, Strings, LoadingViews, Sounds, AudioControl, SoundOptions,
    // Drawing.
    Drawing, DecoratedBox, Outfits, OutfitLoader, SplashScreens, CanvasOverlays,
    // Text.
    Fonts, CustomFonts, Markup, TextMetrics, TextDrawing, TextBoxes, TextChecks, Lists>;

}  // namespace defaultpkg
