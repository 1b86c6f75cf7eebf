#include "com/halvora/platform/runtime/TallyLib/TallyPageViewDelegate.h"

#include <list>

namespace com::halvora::platform::runtime {
namespace {

using Navigation = UINavigationControllerDelegate;
using TabBar = UITabBarControllerDelegate;

std::list<TallyPageViewDelegate> wrappers;

TallyPageViewDelegate* wrap(auto& controller) {
    TallyPageViewDelegate& wrapper =
        wrappers.emplace_back(TallySession::currentSession(), controller.delegate());
    controller.setDelegate(&wrapper);
    return &wrapper;
}

/// Where there is no delegate of the callback's kind, the interface's own default answers.
template <class Result, class Delegate, class... Parameters>
Result relay(ControllerDelegate* wrapped, Result (Delegate::*callback)(Parameters...),
             const auto&... arguments) {
    Delegate fallback;
    auto* const target = dynamic_cast<Delegate*>(wrapped);
    return TallyPageViewDelegate::createInvocationOnSelector(callback,
                                                             target ? *target : fallback)(arguments...);
}

}  // namespace

TallyPageViewDelegate* TallyPageViewDelegate::createDelegateOnTarget(UIViewController* target) {
    if (auto* navigation = dynamic_cast<UINavigationController*>(target)) return wrap(*navigation);
    if (auto* tabBar = dynamic_cast<UITabBarController*>(target)) return wrap(*tabBar);
    return nullptr;
}

void TallyPageViewDelegate::countPageView() {
    if (_session) _session->maybeIncrementPageView();
}

void TallyPageViewDelegate::willShowViewController(UINavigationController* controller,
                                                   UIViewController* shown, bool animated) {
    relay(_delegate, &Navigation::willShowViewController, controller, shown, animated);
}

void TallyPageViewDelegate::didShowViewController(UINavigationController* controller, UIViewController* shown,
                                                  bool animated) {
    relay(_delegate, &Navigation::didShowViewController, controller, shown, animated);
    countPageView();
}

bool TallyPageViewDelegate::shouldSelectViewController(UITabBarController* controller,
                                                       UIViewController* selected) {
    return relay(_delegate, &TabBar::shouldSelectViewController, controller, selected);
}

void TallyPageViewDelegate::didSelectViewController(UITabBarController* controller,
                                                    UIViewController* selected) {
    relay(_delegate, &TabBar::didSelectViewController, controller, selected);
    countPageView();
}

void TallyPageViewDelegate::willBeginCustomizingViewControllers(UITabBarController* controller,
                                                                const ViewControllers& tabs) {
    relay(_delegate, &TabBar::willBeginCustomizingViewControllers, controller, tabs);
}

void TallyPageViewDelegate::willEndCustomizingViewControllers(UITabBarController* controller,
                                                              const ViewControllers& tabs, bool changed) {
    relay(_delegate, &TabBar::willEndCustomizingViewControllers, controller, tabs, changed);
}

void TallyPageViewDelegate::didEndCustomizingViewControllers(UITabBarController* controller,
                                                             const ViewControllers& tabs, bool changed) {
    relay(_delegate, &TabBar::didEndCustomizingViewControllers, controller, tabs, changed);
}

}  // namespace com::halvora::platform::runtime
