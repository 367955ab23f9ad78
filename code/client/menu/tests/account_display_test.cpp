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
#include "zshell/Application.h"
#include "zshell/Option.h"
#include "zshell/Options.h"

namespace {

using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

// Each test builds a menu, brings it to an account state and reads the outcome back from the
// attributes and texts of its controls. The state arrives in one of two ways: from the "Account"
// configuration values, which a test sets before building a fresh menu, or straight through
// securityChanged and securityNotice on the menu SetUp made. The resolution manager is shared by
// the whole process, so a test that selects another display mode has to put it back.
class AccountDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Mode 0 is 1024 x 768, and the placement checks depend on it.
        MenuTest::resolutions().selected = 0;
        menu = ZUtils::make<HV::HalvoranUIImpl>();
        // The tests dereference these controls unchecked; a fatal failure here keeps the test body
        // from running.
        ASSERT_TRUE(menu->account().blocker() && menu->account().footer() && menu->account().offlineLabel() &&
                    menu->account().signInWindow() && menu->account().signInErrorWindow() &&
                    menu->account().userNameField() && menu->account().passwordField() &&
                    menu->account().signInMessage());
    }
    // A control without an alpha reads as -1 and so counts as not shown, like one at 0.
    static bool shown(HV::UIControl* control) { return HV::getUIFloat(control, HV::UIAttrAlpha, -1.0f) > 0.0f; }
    // The attribute is dereferenced unchecked, so the logo icon must carry an action even when its
    // value is 0.
    uint32_t logoAction() { return HV::uiAttribute(menu->logoIcon(), HV::UIAttrAction)->getUInt(); }

    Ptr<HV::HalvoranUIImpl> menu;
};

TEST_F(AccountDisplayTest, EachStateOfTheServiceShowsItsDisplay)
{
    // Puts the section back when the test ends, so the last row's state does not reach later
    // tests.
    MenuTest::ConfigurationValues configuration("Account");
    struct Row {
        const char* what;
        uint32_t state, code;
        bool blocker, signIn, error, offline, footer;
        uint32_t logo;
    };
    constexpr uint32_t kMain = HV::PageMainMenu;
    // The two sign-in rows share a state: the non-zero code alone swaps the sign-in window for the
    // error window. In each row the blocker and the logo's command exclude each other, so the main
    // menu cannot be opened from the logo while the screen is blocked.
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
        // Written even when 0; otherwise the refused row's code would still be set for the
        // signed-in row.
        configuration.set("Code", row.code);
        // The new menu is built before the assignment releases the old one, so for a moment both
        // exist.
        menu = ZUtils::make<HV::HalvoranUIImpl>();
        EXPECT_EQ(shown(menu->account().blocker()), row.blocker);
        EXPECT_EQ(shown(menu->account().signInWindow()), row.signIn);
        EXPECT_EQ(shown(menu->account().signInErrorWindow()), row.error);
        EXPECT_EQ(shown(menu->account().offlineLabel()), row.offline);
        EXPECT_EQ(shown(menu->account().footer()), row.footer);
        EXPECT_EQ(logoAction(), row.logo);
        if (row.error) {
            EXPECT_EQ(std::string(menu->account().signInMessage()->getText()), HV::composeErrorReport(row.code));
        }
        if (row.offline) {
            // This holds for code 0 too: offline without a code still prints the prefix and the
            // word for 0, not the bare "Offline".
            EXPECT_EQ(std::string(menu->account().offlineLabel()->getText()),
                      "Offline - Error Code: " + HV::resultCodeWord(row.code));
        }
    }
}

// Signed in, the footer shows only when the application's "footeralwayson" option is
// on; offline it always shows.
TEST_F(AccountDisplayTest, TheFooterFollowsTheFooterOption)
{
    menu->securityChanged(HV::AccountSignedIn, 0);
    EXPECT_FALSE(shown(menu->account().footer())) << "the application has no such option";

    ZShell::CApplication application;
    Ptr<ZShell::Options> options;
    ASSERT_TRUE(application);
    ASSERT_EQ(application->getOptions(options.put()), ZUtils::kSuccess);
    ZShell::CBoolOption footerOption;
    footerOption->setNames("-footeralwayson");
    options->addOption(footerOption.get());
    // Off, on and off again shows that the option is read at each state change and not remembered
    // from the first.
    for (bool on : {false, true, false}) {
        footerOption->setDefault(on);
        menu->securityChanged(HV::AccountSignedIn, 0);
        EXPECT_EQ(shown(menu->account().footer()), on);
        // Leaves the footer showing, so on the last pass the signed-in state has to hide it
        // actively to pass.
        menu->securityChanged(HV::AccountOffline, 0);
        EXPECT_TRUE(shown(menu->account().footer()));
    }
}

TEST_F(AccountDisplayTest, AnotherStateIsIgnored)
{
    menu->securityChanged(HV::AccountSignInRequired, 0);
    // 7 is none of the service's states; the failure code comes along because it would open the
    // error window if the call were taken for a refused sign-in.
    menu->securityChanged(7, 0x80041508u);
    EXPECT_TRUE(shown(menu->account().signInWindow()));
    EXPECT_FALSE(shown(menu->account().signInErrorWindow()));
}

TEST_F(AccountDisplayTest, ThePasswordIsEmptiedWheneverTheSignInWindowShowsOrGoes)
{
    menu->securityChanged(HV::AccountSignInRequired, 0);
    menu->account().userNameField()->setText("ada");
    menu->account().passwordField()->setText("secret");
    // Leaving the window drops only the password; the user name stays until the window is shown
    // again.
    menu->securityChanged(HV::AccountSignedIn, 0);
    EXPECT_FALSE(shown(menu->account().signInWindow()));
    EXPECT_STREQ(menu->account().passwordField()->getText(), "");
    EXPECT_STREQ(menu->account().userNameField()->getText(), "ada");

    // Filled again so that the check below cannot pass on the earlier emptying.
    menu->account().passwordField()->setText("secret");
    menu->securityChanged(HV::AccountSignInRequired, 0);
    EXPECT_STREQ(menu->account().userNameField()->getText(), "");
    EXPECT_STREQ(menu->account().passwordField()->getText(), "");
}

TEST_F(AccountDisplayTest, FurtherFailuresAreAddedToTheOfflineLabelOnlyWhileOffline)
{
    menu->securityChanged(HV::AccountSignedIn, 0);
    // Signed in, the notice leaves the text alone, and its word is not saved for later: "Dog"
    // appears once in the final label although this code is sent twice.
    menu->securityNotice(0x80041502u, 0);
    EXPECT_STREQ(menu->account().offlineLabel()->getText(), "Offline");
    // The state's own code gives the first word; the notices follow in the order they arrive.
    menu->securityChanged(HV::AccountOffline, 0x80041510u);
    menu->securityNotice(0x80041502u, 0);
    menu->securityNotice(0x80041601u, 0);
    EXPECT_STREQ(menu->account().offlineLabel()->getText(), "Offline - Error Code: Whale, Dog, Sparrow");
}

TEST_F(AccountDisplayTest, TheOverlaysArePlacedForTheScreen)
{
    // The selected display mode is 1024 x 768.
    const Vec2 blocker = HV::getUIVec2f(menu->account().blocker(), HV::UIAttrSize);
    EXPECT_EQ(blocker.x, 1024.0f);
    EXPECT_EQ(blocker.y, 768.0f);
    const Vec2 footer = HV::getUIVec2f(menu->account().footer(), HV::UIAttrPosition);
    // Together with the 560 expected at 1920 wide, this fits a centred footer 800 wide: (1024 -
    // 800) / 2 = 112 and (1920 - 800) / 2 = 560. Its top is 62 above the screen's bottom in both
    // cases: 768 - 706 and 1080 - 1018.
    EXPECT_EQ(footer.x, 112.0f);
    EXPECT_EQ(footer.y, 706.0f);
    const Vec2 offlineAt = HV::getUIVec2f(menu->account().offlineLabel(), HV::UIAttrPosition);
    const Vec2 offlineSize = HV::getUIVec2f(menu->account().offlineLabel(), HV::UIAttrSize);
    EXPECT_EQ(offlineAt.x, 50.0f);
    // The height is read from the label itself, so only the gap of 10 below it is fixed here.
    EXPECT_EQ(offlineAt.y, 768.0f - offlineSize.y - 10.0f);
    // From x = 50 the label runs to the right edge: 1024 - 50 = 974.
    EXPECT_EQ(offlineSize.x, 974.0f);
}

// Built for a 1920 x 1080 screen: the menu panel's splash pictures centred at their
// natural size, the topography key at the right edge, the footer at the bottom; the
// hints, the splash and the key hidden, the date labels at 0.8 and empty.
TEST(MenuOverlays, AreBuiltForTheScreenInTheirFirstState)
{
    MenuTest::ResolutionManagerDouble& modes = MenuTest::resolutions();
    modes.modes.push_back({1920, 1080});
    modes.selected = 3;
    auto menu = ZUtils::make<HV::HalvoranUIImpl>();
    // Restored before the first assertion that could leave the test early; the checks below still
    // expect the 1920 x 1080 layout, which was settled when the menu was built.
    modes.modes.pop_back();
    modes.selected = 0;

    Ptr<HV::UIControlContainer> root = MenuTest::uiRoot();
    ASSERT_TRUE(root);
    Ptr<HV::UIControl> found;
    Ptr<HV::UIControlContainer> panel;
    ASSERT_EQ(root->findControl(HV::MenuPanel, found.put()), ZUtils::kSuccess);
    ASSERT_EQ(panel.query(found.get()), ZUtils::kSuccess);
    ASSERT_EQ(panel->controlCount(), 3u);
    // In the panel's child order. The first picture fills the screen; the others are centred:
    // (1920 - 1024) / 2 = 448 across, (1080 - 612) / 2 = 234 and (1080 - 410) / 2 = 335 down.
    const struct {
        Vec2 position, size;
        float top, bottom;
    } pictures[] = {{{0, 0}, {1920, 1080}, 0, 0},
                    {{448, 234}, {1024, 612}, 0.40234375f, 1},
                    {{448, 335}, {1024, 410}, 0, 0.400390625f}};
    for (uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        HV::UIControl* image = panel->getControl(i);
        EXPECT_EQ(HV::getUIVec2f(image, HV::UIAttrPosition), pictures[i].position);
        EXPECT_EQ(HV::getUIVec2f(image, HV::UIAttrSize), pictures[i].size);
    }
    EXPECT_EQ(HV::getUIVec2f(menu->objectPanel().topographyKey(), HV::UIAttrPosition), Vec2(1884, 20));
    EXPECT_EQ(HV::getUIVec2f(menu->account().footer(), HV::UIAttrPosition), Vec2(560, 1018));

    // Unlike a plain shown-or-not test, the exact value tells a hidden control (0) from one that
    // has no alpha (-1).
    auto opacity = [](HV::UIControl* control) { return HV::getUIFloat(control, HV::UIAttrAlpha, -1.0f); };
    EXPECT_EQ(opacity(panel.get()), 1.0f);
    // The casts give the braced list one element type, as the accessors return different control
    // classes.
    for (HV::UIControl* hidden : {static_cast<HV::UIControl*>(menu->overlays().menuHint()),
                                  static_cast<HV::UIControl*>(menu->overlays().helpHint()),
                                  static_cast<HV::UIControl*>(menu->overlays().splashPanel()),
                                  static_cast<HV::UIControl*>(menu->objectPanel().topographyKey())})
        EXPECT_EQ(opacity(hidden), 0.0f);
    EXPECT_STREQ(menu->overlays().menuHint()->getText(), "Main Menu");
    EXPECT_STREQ(menu->overlays().helpHint()->getText(), "Press F1 for help");
    for (HV::UILabel* date : {menu->overlays().realDateLabel(), menu->overlays().simulatedDateLabel()}) {
        EXPECT_FLOAT_EQ(opacity(date), 0.8f);
        EXPECT_STREQ(date->getText(), "");
        EXPECT_EQ(HV::getUIVec2f(date, HV::UIAttrSize).x, 360.0f);
    }
    // The simulated date takes the real one's place, 20 from the bottom right.
    const Vec2 real = HV::getUIVec2f(menu->overlays().realDateLabel(), HV::UIAttrPosition);
    // With the width of 360 checked above, the left edge is at 1540.
    EXPECT_EQ(real.x, 1920.0f - 360.0f - 20.0f);
    const Vec2 simulated = HV::getUIVec2f(menu->overlays().simulatedDateLabel(), HV::UIAttrPosition);
    EXPECT_EQ(simulated.x, real.x);
    EXPECT_EQ(simulated.y, real.y);
}

// "Sign In" drops the typed password (the service takes no credentials) and asks the
// service for its state again; "Clear" empties both fields.
TEST_F(AccountDisplayTest, TheSignInButtonsNeverKeepThePassword)
{
    MenuTest::ConfigurationValues configuration("Account");
    // The state stays at sign-in required throughout, so asking the service again brings the same
    // window back.
    configuration.set("State", HV::AccountSignInRequired);
    configuration.set("Code", 0);
    menu = ZUtils::make<HV::HalvoranUIImpl>();
    ASSERT_TRUE(shown(menu->account().signInWindow()));
    menu->account().userNameField()->setText("ada");
    menu->account().passwordField()->setText("secret");
    menu->runMenuCommand(HV::CommandSignIn, nullptr, nullptr);
    EXPECT_STREQ(menu->account().passwordField()->getText(), "");
    EXPECT_TRUE(shown(menu->account().signInWindow())) << "the service still asks for a sign-in";
    // Both fields are filled again so that "Clear" has something to empty, whatever "Sign In" left
    // in them.
    menu->account().userNameField()->setText("ada");
    menu->account().passwordField()->setText("secret");
    menu->runMenuCommand(HV::CommandClearSignIn, nullptr, nullptr);
    EXPECT_STREQ(menu->account().userNameField()->getText(), "");
    EXPECT_STREQ(menu->account().passwordField()->getText(), "");
    for (const char* label : {"Sign In", "Clear", "Exit"})
        EXPECT_TRUE(MenuTest::findButton(menu->account().signInWindow(), label)) << label;
}

} // namespace
