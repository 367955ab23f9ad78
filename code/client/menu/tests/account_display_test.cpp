// The menu following the user-account service (its stand-in, set through the
// configuration) through its states, with and without a result code: the blocker, the
// sign-in window, the sign-in error window with its report, the offline label with its
// code word, the logo icon's command; the password field emptied whenever the sign-in
// window goes; and the overlays placed for the screen.
#include <gtest/gtest.h>

#include "ErrorReport.h"
#include "MenuTestSupport.h"
#include "menu/MenuSymbols.h"
#include "uihelp/UIAttributeAccess.h"

namespace {

using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

class AccountDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MenuTest::resolutions().selected = 0;
        menu = ZUtils::make<HV::HalvoranUIImpl>();
        ASSERT_TRUE(menu->blocker() && menu->footer() && menu->offlineLabel() && menu->signInWindow() &&
                    menu->signInErrorWindow() && menu->userNameField() && menu->passwordField() &&
                    menu->signInMessage());
    }
    static bool shown(HV::UIControl* control) { return HV::getUIFloat(control, HV::UIAttrAlpha, -1.0f) > 0.0f; }
    uint32_t logoAction() { return HV::uiAttribute(menu->logoIcon(), HV::UIAttrAction)->getUInt(); }

    Ptr<HV::HalvoranUIImpl> menu;
};

TEST_F(AccountDisplayTest, EachStateOfTheServiceShowsItsDisplay)
{
    MenuTest::ConfigurationValues configuration("Account");
    struct Row {
        const char* what;
        uint32_t state, code;
        bool blocker, signIn, error, offline, footer;
        uint32_t logo;
    };
    constexpr uint32_t kMain = HV::PageMainMenu;
    const Row rows[] = {
        {"connecting", HV::AccountConnecting, 0, true, false, false, false, true, 0},
        {"loading", HV::AccountLoading, 0, true, false, false, false, true, 0},
        {"sign-in required", HV::AccountSignInRequired, 0, true, true, false, false, true, 0},
        {"sign-in refused", HV::AccountSignInRequired, 0x80041508u, true, false, true, false, true, 0},
        {"signed in", HV::AccountSignedIn, 0, false, false, false, false, false, kMain},
        {"offline", HV::AccountOffline, 0x80041603u, false, false, false, true, true, kMain},
        {"offline without a code", HV::AccountOffline, 0, false, false, false, true, true, kMain},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        configuration.set("State", row.state);
        configuration.set("Code", row.code);
        menu = ZUtils::make<HV::HalvoranUIImpl>();
        EXPECT_EQ(shown(menu->blocker()), row.blocker);
        EXPECT_EQ(shown(menu->signInWindow()), row.signIn);
        EXPECT_EQ(shown(menu->signInErrorWindow()), row.error);
        EXPECT_EQ(shown(menu->offlineLabel()), row.offline);
        EXPECT_EQ(shown(menu->footer()), row.footer);
        EXPECT_EQ(logoAction(), row.logo);
        if (row.error) {
            EXPECT_EQ(std::string(menu->signInMessage()->getText()), HV::composeErrorReport(row.code));
        }
        if (row.offline) {
            EXPECT_EQ(std::string(menu->offlineLabel()->getText()),
                      "Offline - Error Code: " + HV::resultCodeWord(row.code));
        }
    }
}

TEST_F(AccountDisplayTest, AnotherStateIsIgnored)
{
    menu->securityChanged(HV::AccountSignInRequired, 0);
    menu->securityChanged(7, 0x80041508u);
    EXPECT_TRUE(shown(menu->signInWindow()));
    EXPECT_FALSE(shown(menu->signInErrorWindow()));
}

TEST_F(AccountDisplayTest, ThePasswordIsEmptiedWheneverTheSignInWindowShowsOrGoes)
{
    menu->securityChanged(HV::AccountSignInRequired, 0);
    menu->userNameField()->setText("ada");
    menu->passwordField()->setText("secret");
    menu->securityChanged(HV::AccountSignedIn, 0);
    EXPECT_FALSE(shown(menu->signInWindow()));
    EXPECT_STREQ(menu->passwordField()->getText(), "");
    EXPECT_STREQ(menu->userNameField()->getText(), "ada");

    menu->passwordField()->setText("secret");
    menu->securityChanged(HV::AccountSignInRequired, 0);
    EXPECT_STREQ(menu->userNameField()->getText(), "");
    EXPECT_STREQ(menu->passwordField()->getText(), "");
}

TEST_F(AccountDisplayTest, FurtherFailuresAreAddedToTheOfflineLabelOnlyWhileOffline)
{
    menu->securityChanged(HV::AccountSignedIn, 0);
    menu->securityNotice(0x80041502u, 0);
    EXPECT_STREQ(menu->offlineLabel()->getText(), "Offline");
    menu->securityChanged(HV::AccountOffline, 0x80041510u);
    menu->securityNotice(0x80041502u, 0);
    menu->securityNotice(0x80041601u, 0);
    EXPECT_STREQ(menu->offlineLabel()->getText(), "Offline - Error Code: Whale, Dog, Sparrow");
}

TEST_F(AccountDisplayTest, TheOverlaysArePlacedForTheScreen)
{
    // The selected display mode is 1024 x 768.
    const Vec2 blocker = HV::getUIVec2f(menu->blocker(), HV::UIAttrSize);
    EXPECT_EQ(blocker.x, 1024.0f);
    EXPECT_EQ(blocker.y, 768.0f);
    const Vec2 footer = HV::getUIVec2f(menu->footer(), HV::UIAttrPosition);
    EXPECT_EQ(footer.x, 112.0f);
    EXPECT_EQ(footer.y, 706.0f);
    const Vec2 offlineAt = HV::getUIVec2f(menu->offlineLabel(), HV::UIAttrPosition);
    const Vec2 offlineSize = HV::getUIVec2f(menu->offlineLabel(), HV::UIAttrSize);
    EXPECT_EQ(offlineAt.x, 50.0f);
    EXPECT_EQ(offlineAt.y, 768.0f - offlineSize.y - 10.0f);
    EXPECT_EQ(offlineSize.x, 974.0f);
}

} // namespace
