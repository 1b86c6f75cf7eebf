// All that the framework may ask of the game.
#pragma once

#include "defaultpkg/framework/interfaces/ICustomKeySupport.h"
#include "defaultpkg/framework/interfaces/ICustomLanguageSupport.h"
#include "defaultpkg/framework/interfaces/ICustomLifetimeSupport.h"
#include "defaultpkg/framework/interfaces/ICustomResourceSupport.h"
#include "defaultpkg/framework/interfaces/ICustomTextBoxSupport.h"
#include "defaultpkg/framework/interfaces/IFontSupport.h"
#include "defaultpkg/framework/interfaces/IListSupport.h"
#include "defaultpkg/framework/interfaces/IPersistenceSupport.h"
#include "defaultpkg/framework/interfaces/ISoundManipulation.h"
#include "defaultpkg/framework/interfaces/ISplashSupport.h"
#include "defaultpkg/framework/interfaces/IThreadSupport.h"
#include "defaultpkg/framework/interfaces/IViewHandlerHooks.h"
#include "defaultpkg/framework/interfaces/_ICommandSupport.h"
#include "defaultpkg/framework/interfaces/_ILanguageSupport.h"
#include "defaultpkg/framework/interfaces/_IMainControl.h"
#include "defaultpkg/framework/interfaces/_ITextBoxSupport.h"
#include "java/lang/Runnable.h"
#include "javax/microedition/midlet/MIDlet.h"

namespace defaultpkg {

/// Derives from every one of `Interfaces`, and answers the class id of any.
template <typename... Interfaces>
class Implements : public Interfaces... {
public:
    bool instanceOf(int id) const override { return (Interfaces::instanceOf(id) || ...); }

    void* queryInterface(int id) override {
        void* view = nullptr;
        ((view = view ? view : Interfaces::queryInterface(id)), ...);
        return view;
    }
};

/// Each topic of the game class that has hooks derives from this, virtually, and overrides its own.
class GameServices
    : public Implements<javax::microedition::midlet::MIDlet, _IMainControl, ISoundManipulation,
                        ICustomResourceSupport, IFontSupport, ICustomKeySupport, IPersistenceSupport,
                        _ICommandSupport, _ILanguageSupport, ICustomLanguageSupport, _ITextBoxSupport,
                        ICustomTextBoxSupport, IListSupport, IThreadSupport, java::lang::Runnable,
                        ICustomLifetimeSupport, ISplashSupport, IViewHandlerHooks> {
public:
    /// The one game object, from the start sequence until the statics are released.
    static inline Reference<GameServices> Instance;

    // The start and stop sequences.
    virtual void _zephlanStartApp() = 0;
    virtual void _zephlanDestroyApp(bool unconditional) = 0;

    /// One stage of loading the level; true after the last.
    virtual bool loadLevelStage() = 0;

    /// Paints and hit-tests the buttons of the soft keys.
    virtual void paintButtons() = 0;

    // Hooks that no view of this game is bound to.
    virtual void hook_prepareLanguageChange() = 0;
    virtual void hook_languageChanged() = 0;
    virtual void hook_prepareLanguageMenu() = 0;
    virtual bool hook_isLanguageChangeNeeded() = 0;
    virtual bool hook_isCheatsUsed() = 0;
    virtual void hook_initRaceSelectMenu() = 0;

    // Places where a build for one operator or handset could join in. This one has nothing to add.
    virtual void initOperatorIntegration() {}
    virtual void notifyGameStart() {}
    virtual void notifyGameEnd() {}
    virtual void drawSlider() {}
    virtual void drawCheckBox() {}
    virtual bool shouldLoadCustomResource(int /*resource*/) { return false; }
    virtual void _loadLowPriorityCustomResource(int /*resource*/) {}
    virtual void _loadHighPriorityCustomResource(int /*resource*/) {}
    virtual void _unloadCustomResource(int /*resource*/) {}
};

inline GameServices& game() {
    return *GameServices::Instance;
}

}  // namespace defaultpkg
