#include "com/halvora/platform/runtime/TallyLib/TallyPageViewDelegate.h"
#include "tests/analytics/AnalyticsTest.h"

namespace rida::testing {
namespace {

using PageViewTest = AnalyticsTest;

struct MockDelegate : UINavigationControllerDelegate, UITabBarControllerDelegate {
    MOCK_METHOD(void, willShowViewController, (UINavigationController*, UIViewController*, bool));
    MOCK_METHOD(void, didShowViewController, (UINavigationController*, UIViewController*, bool));
    MOCK_METHOD(bool, shouldSelectViewController, (UITabBarController*, UIViewController*));
    MOCK_METHOD(void, didSelectViewController, (UITabBarController*, UIViewController*));
    MOCK_METHOD(void, willBeginCustomizingViewControllers, (UITabBarController*, const ViewControllers&));
    MOCK_METHOD(void, willEndCustomizingViewControllers, (UITabBarController*, const ViewControllers&, bool));
    MOCK_METHOD(void, didEndCustomizingViewControllers, (UITabBarController*, const ViewControllers&, bool));
};

TEST_F(PageViewTest, PassesEveryCallbackOnEvenWithoutASession) {
    MockDelegate delegate;
    UINavigationController navigation;
    UITabBarController tabBar;
    UIViewController page;
    const ViewControllers tabs{&page};
    navigation.setDelegate(&delegate);
    tabBar.setDelegate(&delegate);

    auto* const pages = TallyPageViewDelegate::createDelegateOnTarget(&navigation);
    auto* const bar = TallyPageViewDelegate::createDelegateOnTarget(&tabBar);
    ASSERT_EQ(navigation.delegate(), pages);
    ASSERT_EQ(tabBar.delegate(), bar);
    EXPECT_EQ(TallyPageViewDelegate::createDelegateOnTarget(&page), nullptr);

    const ::testing::InSequence inOrder;
    EXPECT_CALL(delegate, willShowViewController(&navigation, &page, true));
    EXPECT_CALL(delegate, didShowViewController(&navigation, &page, false));
    EXPECT_CALL(delegate, shouldSelectViewController(&tabBar, &page)).WillOnce(::testing::Return(false));
    EXPECT_CALL(delegate, didSelectViewController(&tabBar, &page));
    EXPECT_CALL(delegate, willBeginCustomizingViewControllers(&tabBar, tabs));
    EXPECT_CALL(delegate, willEndCustomizingViewControllers(&tabBar, tabs, true));
    EXPECT_CALL(delegate, didEndCustomizingViewControllers(&tabBar, tabs, false));

    pages->willShowViewController(&navigation, &page, true);
    pages->didShowViewController(&navigation, &page, false);
    EXPECT_FALSE(bar->shouldSelectViewController(&tabBar, &page));
    bar->didSelectViewController(&tabBar, &page);
    bar->willBeginCustomizingViewControllers(&tabBar, tabs);
    bar->willEndCustomizingViewControllers(&tabBar, tabs, true);
    bar->didEndCustomizingViewControllers(&tabBar, tabs, false);
}

TEST_F(PageViewTest, CountsShownPagesMoreThan300MillisecondsApart) {
    launch();
    const auto session = TallySession::currentSession();
    UINavigationController navigation;
    UITabBarController tabBar;
    TallyAPI::countPageViews(&navigation);
    TallyAPI::countPageViews(&navigation);
    TallyAPI::countPageViews(&tabBar);

    navigation.delegate()->willShowViewController(&navigation, nullptr, true);
    EXPECT_TRUE(tabBar.delegate()->shouldSelectViewController(&tabBar, nullptr));
    EXPECT_EQ(session->pageViewCount(), 0);

    navigation.delegate()->didShowViewController(&navigation, nullptr, true);
    EXPECT_EQ(session->pageViewCount(), 1);

    advance(300 * host::MILLISECOND);
    tabBar.delegate()->didSelectViewController(&tabBar, nullptr);
    EXPECT_EQ(session->pageViewCount(), 1);

    advance(1);
    tabBar.delegate()->didSelectViewController(&tabBar, nullptr);
    EXPECT_EQ(session->pageViewCount(), 2);
}

}  // namespace
}  // namespace rida::testing
