// The controllers whose pages can be counted: no more of them than their delegates.
#pragma once

#include <vector>

namespace com::halvora::platform::runtime {

class UIViewController {
public:
    virtual ~UIViewController() = default;
};

using ViewControllers = std::vector<UIViewController*>;

class UINavigationController;
class UITabBarController;

/// One object may be a delegate of both kinds. It overrides the callbacks that it cares for.
class ControllerDelegate {
public:
    virtual ~ControllerDelegate() = default;
};

class UINavigationControllerDelegate : public virtual ControllerDelegate {
public:
    virtual void willShowViewController(UINavigationController*, UIViewController*, bool /*animated*/) {}
    virtual void didShowViewController(UINavigationController*, UIViewController*, bool /*animated*/) {}
};

class UITabBarControllerDelegate : public virtual ControllerDelegate {
public:
    virtual bool shouldSelectViewController(UITabBarController*, UIViewController*) { return true; }
    virtual void didSelectViewController(UITabBarController*, UIViewController*) {}
    virtual void willBeginCustomizingViewControllers(UITabBarController*, const ViewControllers&) {}
    virtual void willEndCustomizingViewControllers(UITabBarController*, const ViewControllers&,
                                                   bool /*changed*/) {}
    virtual void didEndCustomizingViewControllers(UITabBarController*, const ViewControllers&,
                                                  bool /*changed*/) {}
};

/// Does not own its delegate.
template <class Delegate>
class DelegatingController : public UIViewController {
public:
    Delegate* delegate() const { return _delegate; }
    void setDelegate(Delegate* delegate) { _delegate = delegate; }

private:
    Delegate* _delegate = nullptr;
};

class UINavigationController : public DelegatingController<UINavigationControllerDelegate> {};
class UITabBarController : public DelegatingController<UITabBarControllerDelegate> {};

}  // namespace com::halvora::platform::runtime
