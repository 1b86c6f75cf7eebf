#include "defaultpkg/StaticData.h"

#include "defaultpkg/AppZVRRida.h"
#include "defaultpkg/constants/CAISettings.h"
#include "defaultpkg/constants/CCarSettings.h"
#include "defaultpkg/constants/CColors.h"
#include "defaultpkg/constants/CCommands.h"
#include "defaultpkg/constants/CControls.h"
#include "defaultpkg/constants/CCustomResources.h"
#include "defaultpkg/constants/CDirections.h"
#include "defaultpkg/constants/CEvents.h"
#include "defaultpkg/constants/CFonts.h"
#include "defaultpkg/constants/CItem.h"
#include "defaultpkg/constants/CJunctionCases.h"
#include "defaultpkg/constants/CJunctions.h"
#include "defaultpkg/constants/CLevelSettings.h"
#include "defaultpkg/constants/CList.h"
#include "defaultpkg/constants/COutfits.h"
#include "defaultpkg/constants/CResourceGroups.h"
#include "defaultpkg/constants/CSounds.h"
#include "defaultpkg/constants/CStrings.h"
#include "defaultpkg/constants/CTables.h"
#include "defaultpkg/constants/CTextBoxes.h"
#include "defaultpkg/constants/CThreads.h"
#include "defaultpkg/constants/CTransitions.h"
#include "defaultpkg/constants/CUIBackground.h"
#include "defaultpkg/constants/CViews.h"
#include "defaultpkg/constants/CWeaponSettings.h"
#include "defaultpkg/constants/Config.h"
#include "defaultpkg/constants/EmptyHolders.h"
#include "defaultpkg/framework/application/Placeholders.h"
#include "defaultpkg/framework/application/Tickers.h"
#include "defaultpkg/framework/text/TextBox.h"
#include "defaultpkg/model/AIProfile.h"
#include "defaultpkg/model/Car.h"
#include "defaultpkg/model/Effect.h"
#include "defaultpkg/model/Entity.h"
#include "defaultpkg/race/GameLogic.h"
#include "defaultpkg/race/MathStuff.h"
#include "defaultpkg/world/LevelSubdivisionCell.h"

namespace defaultpkg {
namespace {

template <typename... Class>
struct ClassList {
    static void initialize() { (ClassState<Class>::__clinit(), ...); }
    static void finalize() { (ClassState<Class>::__clfinalize(), ...); }
};

/// The game class, and then the others by name.
using GameClasses =
    ClassList<AppZVRRida, AIProfile, AppCanvas, AssertionFailedException, AudioFile, AudioPlayer, CAISettings,
              CActions, CBinaryResources, CCarSettings, CColors, CCommands, CControls, CCustomResources,
              CDirections, CEvents, CFeatures, CFonts, CItem, CItemStatus, CJunctionCases, CJunctions,
              CLevelSettings, CList, COutfitData, COutfits, CPlatformColors, CResourceGroups, CShopItemPrices,
              CSounds, CStrings, CTables, CTextBoxes, CThreads, CTransitions, CUIBackground, CViews,
              CWeaponSettings, Car, Clock, ClockExtension, Config, DummyCanvas, Effect, Entity, GameLogic,
              ICustomKeySupport, ICustomLanguageSupport, ICustomLifetimeSupport, ICustomResourceSupport,
              ICustomTextBoxSupport, IFontSupport, IListSupport, IPersistenceSupport, ISoundManipulation,
              ISplashSupport, IThreadSupport, IViewHandlerHooks, LevelSubdivisionCell, MathStuff,
              Midp1PauseCanvas, RepaintTicker, TextBox, TickerTask, _IAppCanvas, _ICommandSupport,
              _ILanguageSupport, _IMainControl, _ITextBoxSupport>;

}  // namespace

void initializeGameClass() {
    AppZVRRida::__clinit();
}

void StaticData::__clinit() {
    GameClasses::initialize();
}

void StaticData::__clfinalize() {
    GameClasses::finalize();
}

}  // namespace defaultpkg
