// The menu object on stand-ins of the navigator and the resolution manager: its pages
// and their order, the command table, page switching, clicks routed from the root, the
// wide-display offset, the menu's fade and the end of the start hints, logged.
#include <gtest/gtest.h>

#include <algorithm>

#include "MenuTestSupport.h"
#include "menu/MenuSymbols.h"
#include "uihelp/UIAttributeAccess.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using MenuTest::findButton;
using MenuTest::findPage;
using MenuTest::openPages;
using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

class MenuObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MenuTest::resolutions().selected = 0;
        MenuTest::StartupServiceDouble::developerMode = false;
        menu = ZUtils::make<HV::HalvoranUIImpl>();
        manager = Ptr<HV::UIManager>(HV::kUIManagerClass);
        ASSERT_TRUE(manager);
        ASSERT_EQ(manager->getRootControl(root.put()), ZUtils::kSuccess);
    }

    // Lays the page out and clicks the button of the label on it.
    void clickButton(uint32_t page, const char* label)
    {
        HV::UIPanel* panel = findPage(*menu, page);
        ASSERT_TRUE(panel) << std::hex << page;
        panel->doLayout();
        HV::UIButton* button = findButton(panel, label);
        ASSERT_TRUE(button) << label;
        MenuTest::click(root.get(), MenuTest::centreOf(button));
    }

    Ptr<HV::HalvoranUIImpl> menu;
    Ptr<HV::UIManager> manager;
    Ptr<HV::UIControlContainer> root;
};

TEST_F(MenuObjectTest, ThePagesAreBuiltHiddenWithTheirBackButtonsInTheOrderOfTheList)
{
    struct Row {
        uint32_t page;
        const char* back;
        uint32_t target;
    };
    const Row rows[] = {
        {HV::PageMainMenu, "< Main Menu", 0},
        {HV::PageSettings, "< Settings", HV::PageMainMenu},
        {HV::PageVideoSettings, "< Video Settings", HV::PageSettings},
        {HV::PageAttractModeSettings, "< Attract Mode Settings", HV::PageSettings},
        {HV::PageView, "< View", HV::PageMainMenu},
        {HV::PageDocumentary, "< Documentary", HV::PageView},
        {HV::PageTime, "< Time", HV::PageMainMenu},
        {HV::PageHelp, "< Help", HV::PageMainMenu},
        {HV::PageDinosaurs, "< Dinosaurs", HV::PageMainMenu},
        {HV::PageAbout, "< About Halvoran", HV::PageMainMenu},
        {HV::PageWhatsCool, "< What's Cool In Halvoran", HV::PageAbout},
        {HV::PageWhatsNew, "< What's New In Halvoran", HV::PageAbout},
        {HV::PageWhatsNext, "< What's Next In Halvoran", HV::PageAbout},
        {HV::PageCredits, "< Credits", HV::PageAbout},
        {HV::PageGraphicsSettings, "< Graphics Settings", HV::PageSettings},
    };
    ASSERT_FALSE(menu->developerMode());
    ASSERT_EQ(menu->pages().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].back);
        HV::UIPanel* page = menu->pages()[i].get();
        EXPECT_EQ(page->getCommand(), rows[i].page);
        EXPECT_EQ(HV::getUIFloat(page, HV::UIAttrAlpha, -1), 0.0f);
        const Vec2 position = HV::getUIVec2f(page, HV::UIAttrPosition);
        EXPECT_EQ(position.x, 100.0f);
        EXPECT_EQ(position.y, 20.0f);
        HV::UIButton* back = findButton(page, rows[i].back);
        ASSERT_TRUE(back);
        EXPECT_EQ(page->getControl(0), static_cast<HV::UIControl*>(back)) << "the back button comes first";
        EXPECT_EQ(HV::uiAttribute(back, HV::UIAttrAction)->getUInt(), rows[i].target);
        EXPECT_EQ(back->getStyle(), HV::UIButton::Push);
        Ptr<HV::UIControl> found;
        ASSERT_EQ(root->findControl(rows[i].page, found.put()), ZUtils::kSuccess);
        EXPECT_EQ(found.get(), static_cast<HV::UIControl*>(page)) << "the root finds the page by its symbol";
    }
    EXPECT_FALSE(findPage(*menu, HV::PageDeveloperSettings));
    EXPECT_FALSE(findButton(findPage(*menu, HV::PageSettings), "Developer Settings >"));
    EXPECT_EQ(menu->pageTable().size(), 16u);
}

// In developer mode the Settings page leads to the developer page, the last of the list
// and of the page table.
TEST_F(MenuObjectTest, DeveloperModeAddsTheDeveloperPage)
{
    menu = nullptr;
    MenuTest::StartupServiceDouble::developerMode = true;
    menu = ZUtils::make<HV::HalvoranUIImpl>();
    ASSERT_TRUE(menu->developerMode());
    ASSERT_EQ(menu->pages().size(), 16u);
    HV::UIPanel* developer = menu->pages().back().get();
    EXPECT_EQ(developer->getCommand(), uint32_t(HV::PageDeveloperSettings));
    EXPECT_TRUE(findButton(developer, "< Developer Settings"));
    EXPECT_EQ(menu->pageTable().size(), 17u);
    EXPECT_EQ(menu->pageTable().back(), uint32_t(HV::PageDeveloperSettings));

    menu->togglePage(HV::PageSettings);
    clickButton(HV::PageSettings, "Developer Settings >");
    EXPECT_EQ(openPages(*menu), std::vector<uint32_t>{HV::PageDeveloperSettings});
    clickButton(HV::PageDeveloperSettings, "< Developer Settings");
    EXPECT_EQ(openPages(*menu), std::vector<uint32_t>{HV::PageSettings});
}

// The buttons below each page's back button and spacer, left to right as the page lists them.
TEST_F(MenuObjectTest, EachPageLeadsToItsChildren)
{
    struct Row {
        uint32_t page;
        std::vector<std::string> labels;
    };
    const Row rows[] = {
        {HV::PageMainMenu, {"< Main Menu", "Help >", "Settings >", "View >", "Time >", "About Halvoran >", "Exit"}},
        {HV::PageSettings, {"< Settings", "Video Settings >", "Attract Mode Settings >", "Graphics Settings >"}},
        {HV::PageView, {"< View", "Run benchmark", "Attract mode", "Documentary >"}},
        {HV::PageDocumentary, {"< Documentary"}},
        {HV::PageAbout,
         {"< About Halvoran", "What's Cool In Halvoran >", "What's New In Halvoran >", "What's Next In Halvoran >",
          "Credits >"}},
    };
    for (const Row& row : rows) {
        HV::UIPanel* page = findPage(*menu, row.page);
        ASSERT_TRUE(page);
        std::vector<std::string> labels;
        uint32_t others = 0;
        for (uint32_t i = 0; i < page->controlCount(); ++i) {
            Ptr<HV::UIButton> button;
            if (ZUtils::succeeded(button.query(page->getControl(i))))
                labels.push_back(button->getLabel());
            else
                ++others;
        }
        EXPECT_EQ(labels, row.labels) << row.labels[0];
        EXPECT_EQ(others, 1u) << "one spacer, after the back button";
    }
}

TEST_F(MenuObjectTest, TheCommandTableLabelsThePageCommandsAndActions)
{
    const std::pair<uint32_t, const char*> rows[] = {
        {0, "< Main Menu"},
        {HV::PageMainMenu, "Main Menu"},
        {HV::PageSettings, "Settings >"},
        {HV::PageDeveloperSettings, "Developer Settings >"},
        {HV::PageAbout, "About Halvoran >"},
        {HV::CommandExit, "Exit"},
        {HV::CommandAttractMode, "Attract mode"},
        {HV::CommandRunBenchmark, "Run benchmark"},
    };
    for (const auto& [symbol, label] : rows) {
        auto found = menu->commands().find(symbol);
        ASSERT_NE(found, menu->commands().end()) << label;
        EXPECT_EQ(found->second.label, label);
        EXPECT_TRUE(found->second.handler) << label;
    }
    EXPECT_TRUE(menu->removeMenuCommand(HV::PageCredits));
    EXPECT_FALSE(menu->removeMenuCommand(HV::PageCredits));
    menu->runMenuCommand(HV::PageCredits, nullptr, nullptr); // a missing command does nothing
    EXPECT_TRUE(openPages(*menu).empty());
}

// Each case toggles pages in turn, from all closed, and names the pages then open.
TEST_F(MenuObjectTest, OnePageIsOpenAtATime)
{
    struct Case {
        const char* what;
        std::vector<uint32_t> toggles;
        std::vector<uint32_t> open;
    };
    const Case cases[] = {
        {"a hidden page opens", {HV::PageSettings}, {HV::PageSettings}},
        {"another closes it", {HV::PageSettings, HV::PageAbout}, {HV::PageAbout}},
        {"the open page closes", {HV::PageHelp, HV::PageHelp}, {}},
        {"0 closes every page", {HV::PageTime, 0}, {}},
        {"the developer page is outside the table", {HV::PageView, HV::PageDeveloperSettings}, {}},
        {"a symbol of no page closes every page", {HV::PageView, HV::CommandExit}, {}},
    };
    for (const Case& c : cases) {
        menu->togglePage(0);
        for (uint32_t symbol : c.toggles)
            menu->togglePage(symbol);
        EXPECT_EQ(openPages(*menu), c.open) << c.what;
    }
    menu->togglePage(0);
    menu->toggleHelp();
    EXPECT_EQ(openPages(*menu), std::vector<uint32_t>{HV::PageHelp});
    menu->togglePage(HV::PageSettings);
    menu->toggleHelp();
    EXPECT_EQ(openPages(*menu), std::vector<uint32_t>{HV::PageHelp}) << "help opens over another page";
    menu->toggleHelp();
    EXPECT_TRUE(openPages(*menu).empty()) << "and closes every page when it is open";
}

TEST_F(MenuObjectTest, ClicksOnTheButtonsWalkThePages)
{
    menu->togglePage(HV::PageMainMenu);
    clickButton(HV::PageMainMenu, "Settings >");
    EXPECT_EQ(openPages(*menu), std::vector<uint32_t>{HV::PageSettings});
    clickButton(HV::PageSettings, "Video Settings >");
    EXPECT_EQ(openPages(*menu), std::vector<uint32_t>{HV::PageVideoSettings});
    clickButton(HV::PageVideoSettings, "< Video Settings");
    EXPECT_EQ(openPages(*menu), std::vector<uint32_t>{HV::PageSettings}) << "back leads to the parent page";
    clickButton(HV::PageSettings, "< Settings");
    EXPECT_EQ(openPages(*menu), std::vector<uint32_t>{HV::PageMainMenu});
    clickButton(HV::PageMainMenu, "< Main Menu");
    EXPECT_TRUE(openPages(*menu).empty());
}

TEST_F(MenuObjectTest, AClickOnTheBackgroundClosesThePagesWithTheFirstButtonOnly)
{
    const Vec2 background(700, 400);
    menu->togglePage(HV::PageTime);
    menu->securityChanged(HV::AccountConnecting, 0);
    MenuTest::click(root.get(), background, 0);
    EXPECT_EQ(openPages(*menu), std::vector<uint32_t>{HV::PageTime}) << "the blocker covers it until signed in";
    menu->securityChanged(HV::AccountSignedIn, 0);
    // The menu panel covers the screen until it has faded out.
    menu->hideMenu();
    menu->tick(nullptr, 0, 1.0f);
    MenuTest::click(root.get(), background, 1);
    EXPECT_EQ(openPages(*menu), std::vector<uint32_t>{HV::PageTime}) << "no navigator: button 1 does nothing";
    MenuTest::click(root.get(), background, 0);
    EXPECT_TRUE(openPages(*menu).empty());
}

TEST_F(MenuObjectTest, RunModeCommandsCloseThePagesAndGoToTheNavigator)
{
    Ptr<HV::Navigator> none;
    EXPECT_EQ(menu->getNavigator(none.put()), ZUtils::kFailure);
    EXPECT_FALSE(none);

    auto navigator = ZUtils::make<MenuTest::NavigatorDouble>();
    menu->setNavigator(navigator.get());
    Ptr<HV::Navigator> got;
    ASSERT_EQ(menu->getNavigator(got.put()), ZUtils::kSuccess);
    EXPECT_EQ(got.get(), static_cast<HV::Navigator*>(navigator.get()));

    // A control whose action is "Attract mode", clicked.
    auto button = ZTest::create<HV::UIButton>(HV::kUIButtonClass);
    ASSERT_TRUE(button);
    HV::setUIUInt(button.get(), HV::UIAttrAction, HV::CommandAttractMode);
    menu->togglePage(HV::PageSettings);
    ASSERT_EQ(button->addEventHandler(HV::UIEventPointerClicked, menu.get()), ZUtils::kSuccess);
    button->pointerClicked(Vec2(1, 1), 0);
    EXPECT_EQ(navigator->commands, std::vector<uint32_t>{HV::CommandAttractMode});
    EXPECT_TRUE(openPages(*menu).empty());
    button->removeEventHandler(menu.get());
    menu->setNavigator(nullptr);
}

// The logo icon stands at (10, 10); it opens the main menu only while it is active.
TEST_F(MenuObjectTest, TheActiveLogoIconOpensTheMainMenu)
{
    HV::UIControl* icon = menu->logoIcon();
    ASSERT_TRUE(icon);
    const Vec2 position = HV::getUIVec2f(icon, HV::UIAttrPosition);
    EXPECT_EQ(position.x, 10.0f);
    EXPECT_EQ(position.y, 10.0f);
    menu->securityChanged(HV::AccountConnecting, 0);
    EXPECT_EQ(HV::uiAttribute(icon, HV::UIAttrAction)->getUInt(), 0u) << "inactive until signed in";
    menu->togglePage(HV::PageTime);
    MenuTest::click(root.get(), Vec2(50, 50));
    EXPECT_TRUE(openPages(*menu).empty()) << "action 0 is \"< Main Menu\"";

    menu->setLogoIconActive(true);
    MenuTest::click(root.get(), Vec2(50, 50));
    EXPECT_EQ(openPages(*menu), std::vector<uint32_t>{HV::PageMainMenu});
    MenuTest::click(root.get(), Vec2(50, 50));
    EXPECT_TRUE(openPages(*menu).empty()) << "a second click closes it";
}

TEST_F(MenuObjectTest, AnEventFromSomethingElseThanAControlIsRefused)
{
    auto navigator = ZUtils::make<MenuTest::NavigatorDouble>();
    EXPECT_EQ(menu->handleEvent(navigator.get(), nullptr), ZUtils::kFailure);
}

// A wide display (ratio 3 or more, and wider than 2560) moves the icon and the pages by a
// third of its width.
TEST_F(MenuObjectTest, AWideDisplayMovesTheIconAndThePagesAside)
{
    struct Case {
        int32_t mode;
        float x;
    };
    const Case cases[] = {{1, 2560}, {2, 0}, {0, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(MenuTest::resolutions().selectMode(c.mode), ZUtils::kSuccess);
        EXPECT_EQ(HV::getUIVec2f(menu->logoIcon(), HV::UIAttrPosition).x, 10 + c.x) << "mode " << c.mode;
        for (const auto& page : menu->pages())
            EXPECT_EQ(HV::getUIVec2f(page.get(), HV::UIAttrPosition).x, 100 + c.x) << "mode " << c.mode;
    }
}

TEST_F(MenuObjectTest, HidingFadesTheMenuOutOverOneSecond)
{
    EXPECT_TRUE(menu->isMenuVisible());
    menu->hideMenu();
    menu->tick(nullptr, 0, 0.5f);
    EXPECT_TRUE(menu->isMenuVisible());
    menu->tick(nullptr, 0, 0.5f);
    EXPECT_FALSE(menu->isMenuVisible());
    EXPECT_EQ(menu->showMenu(), ZUtils::kSuccess);
    EXPECT_TRUE(menu->isMenuVisible());
}

// The start hints show from 5 s after the navigator is set, for 10 s, and fade out over
// one: the log says so once, at the tick that leaves them transparent.
TEST_F(MenuObjectTest, TheStartHintsFadingOutIsLoggedOnceTheyAreGone)
{
    ZTest::LogRecorder log;
    auto navigator = ZUtils::make<MenuTest::NavigatorDouble>();
    menu->setNavigator(navigator.get());
    HV::UIControl* hint = menu->overlays().helpHint();
    ASSERT_TRUE(hint);
    float shown = 0.0f;
    int ticks = 0;
    for (; ticks < 200 && log.count("The start hints have faded out") == 0; ++ticks) {
        menu->tick(nullptr, 0, 0.1f);
        shown = std::max(shown, HV::getUIFloat(hint, HV::UIAttrAlpha, -1.0f));
        if (log.count("The start hints have faded out") == 0) {
            EXPECT_TRUE(ticks < 150 || HV::getUIFloat(hint, HV::UIAttrAlpha, -1.0f) > 0.0f) << "gone, unsaid";
        }
    }
    EXPECT_EQ(shown, 1.0f) << "the hints showed";
    EXPECT_EQ(HV::getUIFloat(hint, HV::UIAttrAlpha, -1.0f), 0.0f);
    EXPECT_GE(ticks, 155);
    EXPECT_LE(ticks, 165);
    for (int more = 0; more < 50; ++more)
        menu->tick(nullptr, 0, 0.1f);
    EXPECT_EQ(log.count("The start hints have faded out"), 1u);
    menu->setNavigator(nullptr);
}

TEST(MenuClass, TheMenuSystemIsASingletonOfItsLibrary)
{
    Ptr<HV::HalvoranUI> first(HV::kHalvoranUIClass), second(HV::kHalvoranUIClass);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
}

} // namespace

namespace {

// The video page offers a choice per display mode: a click selects the mode, the check
// marks follow the mode in use and the pages close.
TEST_F(MenuObjectTest, AResolutionItemSelectsItsModeAndClosesThePages)
{
    ZUtils::CSymbolManager symbols;
    const uint32_t items[3] = {symbols->intern("Resolution0"), symbols->intern("Resolution1"),
                               symbols->intern("Resolution2")};
    HV::UIPanel* page = findPage(*menu, HV::PageVideoSettings);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->controlCount(), 5u);
    auto checkedMode = [&] {
        int checked = -1;
        for (int i = 0; i < 3; ++i) {
            Ptr<HV::UIControl> item;
            Ptr<HV::UIButton> button;
            EXPECT_EQ(root->findControl(items[i], item.put()), ZUtils::kSuccess);
            if (ZUtils::succeeded(button.query(item.get())) && button->getValue())
                checked = checked == -1 ? i : -2;
        }
        return checked;
    };
    EXPECT_EQ(checkedMode(), 0);
    for (const char* label : {"2560 x 800", "1024 x 768"}) {
        SCOPED_TRACE(label);
        menu->togglePage(HV::PageVideoSettings);
        clickButton(HV::PageVideoSettings, label);
        EXPECT_EQ(checkedMode(), MenuTest::resolutions().selected);
        EXPECT_TRUE(openPages(*menu).empty());
    }
    EXPECT_EQ(MenuTest::resolutions().selected, 0);
}

} // namespace

namespace {

// The time page: six calendar rows, "Set to current", a spacer, the speed row and four
// speeds; its readouts stay empty until the page is shown and ticked, and its "+" and
// "-" step the simulated date.
TEST_F(MenuObjectTest, TheTimePageShowsAndStepsTheSimulatedDate)
{
    HV::UIPanel* page = findPage(*menu, HV::PageTime);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->controlCount(), 15u);
    const auto& readouts = menu->time().readouts();
    ASSERT_EQ(readouts.size(), 7u);
    menu->tick(nullptr, 0, 0.0f);
    for (const auto& readout : readouts)
        EXPECT_STREQ(readout->getText(), "") << "hidden: not filled";

    Ptr<HV::Date> date(HV::kDateClass);
    ASSERT_TRUE(date);
    const float speed = date->getSpeed();
    date->setSpeed(0.0f);
    date->setDate(2024, 2, 29, 23, 59, 58.0);
    menu->togglePage(HV::PageTime);
    menu->tick(nullptr, 0, 0.0f);
    const char* const shown[7] = {"2024", "February", "29th", "23", "59", "58", "0.000"};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_STREQ(readouts[i]->getText(), shown[i]) << i;

    struct Step {
        uint32_t symbol;
        const char* readouts[6];
    };
    const Step steps[] = {
        {HV::TimeIncrementYear + 5, {"2024", "February", "29th", "23", "59", "59"}},
        {HV::TimeIncrementYear + 4, {"2024", "March", "1st", "00", "00", "59"}},
        {HV::TimeDecrementYear + 2, {"2024", "February", "29th", "00", "00", "59"}},
        {HV::TimeIncrementYear + 1, {"2024", "March", "29th", "00", "00", "59"}},
        {HV::TimeDecrementYear, {"2023", "March", "29th", "00", "00", "59"}},
        {HV::TimeIncrementYear + 3, {"2023", "March", "29th", "01", "00", "59"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << std::hex << step.symbol);
        menu->runMenuCommand(step.symbol, nullptr, nullptr);
        menu->tick(nullptr, 0, 0.0f);
        for (size_t i = 0; i < 6; ++i)
            EXPECT_STREQ(readouts[i]->getText(), step.readouts[i]) << i;
    }
    menu->runMenuCommand(HV::TimeDecrementSpeed, nullptr, nullptr);
    EXPECT_EQ(date->getSpeed(), -1.0f) << "no lower limit";
    menu->runMenuCommand(HV::TimeNormalSpeed + 2, nullptr, nullptr);
    EXPECT_EQ(date->getSpeed(), 3600.0f);
    menu->runMenuCommand(HV::TimeIncrementSpeed, nullptr, nullptr);
    menu->tick(nullptr, 0, 0.0f);
    EXPECT_STREQ(readouts[6]->getText(), "3601.000");
    date->setSpeed(speed);
}

// The real date shows bottom right; a simulated date that differs shows in its place
// instead, so that one date shows at a time. A date shows the whole seconds passed.
TEST_F(MenuObjectTest, TheDateLabelsShowTheSimulatedDateOnlyWhenItDiffers)
{
    Ptr<HV::Date> date(HV::kDateClass);
    ASSERT_TRUE(date);
    const float speed = date->getSpeed();
    date->setSpeed(0.0f);
    date->setDate(2001, 12, 21, 9, 5, 7.4);
    menu->tick(nullptr, 0, 0.0f);
    EXPECT_STREQ(menu->overlays().simulatedDateLabel()->getText(), "21st December 2001 09:05:07 (UTC)");
    date->setDate(2001, 12, 31, 23, 59, 59.7);
    menu->tick(nullptr, 0, 0.0f);
    EXPECT_STREQ(menu->overlays().simulatedDateLabel()->getText(), "31st December 2001 23:59:59 (UTC)")
        << "the whole seconds passed, never 60";
    EXPECT_TRUE(HV::uiAttribute(menu->overlays().simulatedDateLabel(), HV::UIAttrVisible)->getBool());
    EXPECT_FALSE(HV::uiAttribute(menu->overlays().realDateLabel(), HV::UIAttrVisible)->getBool());
    const std::string real = menu->overlays().realDateLabel()->getText();
    EXPECT_NE(real.find(" (UTC)"), std::string::npos) << real;
    // The longest dates keep to one line, as high as the real date's: a second line
    // (" (UTC)" wrapped) would lie below the screen's edge.
    date->setDate(2026, 9, 28, 23, 59, 59.0);
    menu->tick(nullptr, 0, 0.0f);
    EXPECT_EQ(HV::getUIVec2f(menu->overlays().simulatedDateLabel(), HV::UIAttrSize).y,
              HV::getUIVec2f(menu->overlays().realDateLabel(), HV::UIAttrSize).y)
        << menu->overlays().simulatedDateLabel()->getText();

    // Equal dates: the real clock may pass a second between the two readings, so a few
    // tries are allowed.
    bool equal = false;
    for (int attempt = 0; attempt < 3 && !equal; ++attempt) {
        date->setToNow();
        menu->tick(nullptr, 0, 0.0f);
        equal = !HV::uiAttribute(menu->overlays().simulatedDateLabel(), HV::UIAttrVisible)->getBool();
    }
    EXPECT_TRUE(equal);
    EXPECT_TRUE(HV::uiAttribute(menu->overlays().realDateLabel(), HV::UIAttrVisible)->getBool());
    EXPECT_FLOAT_EQ(HV::getUIFloat(menu->overlays().realDateLabel(), HV::UIAttrAlpha, -1.0f), 0.8f);
    date->setSpeed(speed);
}

// The "What's" pages are laid out while they are built; the help page shows the lower
// left of its picture; the credits end with the engine team after the picture.
TEST_F(MenuObjectTest, TheInformationPagesHoldTheirContent)
{
    for (uint32_t symbol : {HV::PageWhatsCool, HV::PageWhatsNew, HV::PageWhatsNext}) {
        HV::UIPanel* page = findPage(*menu, symbol);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->controlCount(), 3u);
        EXPECT_GT(HV::getUIVec2f(page->getControl(2), HV::UIAttrSize).y, 40.0f) << "laid out to its text";
    }
    HV::UIPanel* dinosaurs = findPage(*menu, HV::PageDinosaurs);
    ASSERT_TRUE(dinosaurs);
    ASSERT_EQ(dinosaurs->controlCount(), 4u);
    Ptr<HV::UILabel> last;
    ASSERT_EQ(last.query(dinosaurs->getControl(3)), ZUtils::kSuccess);
    EXPECT_STREQ(last->getText(), "Acrocanth");
    HV::UIPanel* help = findPage(*menu, HV::PageHelp);
    ASSERT_TRUE(help);
    ASSERT_EQ(help->controlCount(), 3u);
    // The help picture in its proportions, at most its own size: the test's screen is
    // the one the resolution double selects.
    const Vec2 picture = HV::getUIVec2f(help->getControl(2), HV::UIAttrSize);
    EXPECT_NEAR(picture.x / picture.y, 893.0f / 670.0f, 0.001f);
    EXPECT_LE(picture.y, 670.0f);
    EXPECT_GE(picture.y, 335.0f);
    HV::UIPanel* credits = findPage(*menu, HV::PageCredits);
    ASSERT_TRUE(credits);
    // Back button, spacer, six groups (heading and 1, 2, 1, 1, 1, 1 rows), spacer,
    // picture, the engine team (heading and 3 rows).
    EXPECT_EQ(credits->controlCount(), 2u + 6u + 7u + 2u + 4u);
}

} // namespace
