// Stands between a controller and its delegate, passes every callback on, and counts the pages shown.
#pragma once

#include "com/halvora/platform/runtime/TallyLib/Controllers.h"
#include "com/halvora/platform/runtime/TallyLib/TallySession.h"

namespace com::halvora::platform::runtime {

class TallyPageViewDelegate final : public UINavigationControllerDelegate, public UITabBarControllerDelegate {
public:
    /// Either may be null. The delegate is not owned, and must last as long as the controller calls.
    TallyPageViewDelegate(std::shared_ptr<TallySession> session, ControllerDelegate* delegate)
        : _delegate(delegate), _session(std::move(session)) {}

    /// The wrapper lives for the rest of the run. Null unless the target is a navigation or tab-bar
    /// controller.
    static TallyPageViewDelegate* createDelegateOnTarget(UIViewController* target);

    /// The callback bound to its target, waiting for its arguments.
    template <class Result, class Delegate, class... Arguments>
    static auto createInvocationOnSelector(Result (Delegate::*callback)(Arguments...), Delegate& target) {
        return [callback, &target](Arguments... arguments) { return (target.*callback)(arguments...); };
    }

    ControllerDelegate* delegate() const { return _delegate; }
    void setDelegate(ControllerDelegate* delegate) { _delegate = delegate; }
    const std::shared_ptr<TallySession>& session() const { return _session; }
    void setSession(std::shared_ptr<TallySession> session) { _session = std::move(session); }

    void willShowViewController(UINavigationController* controller, UIViewController* shown,
                                bool animated) override;
    void didShowViewController(UINavigationController* controller, UIViewController* shown,
                               bool animated) override;

    bool shouldSelectViewController(UITabBarController* controller, UIViewController* selected) override;
    void didSelectViewController(UITabBarController* controller, UIViewController* selected) override;
    void willBeginCustomizingViewControllers(UITabBarController* controller,
                                             const ViewControllers& tabs) override;
    void willEndCustomizingViewControllers(UITabBarController* controller, const ViewControllers& tabs,
                                           bool changed) override;
    void didEndCustomizingViewControllers(UITabBarController* controller, const ViewControllers& tabs,
                                          bool changed) override;

private:
    void countPageView();

    ControllerDelegate* _delegate;
    std::shared_ptr<TallySession> _session;
};

}  // namespace com::halvora::platform::runtime
