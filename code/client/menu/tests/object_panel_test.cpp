// The object panel on a planet of the planet library: filled for a clickable (its rows
// following its body, the documentaries about it), opened by a right click, the
// topographic view toggle and the sea level; the documentaries' items and commands; the
// start-up hints and splash driven by the tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "menu/MenuSymbols.h"
#include "planet/Planet.h"
#include "uihelp/UIAttributeAccess.h"
#include "zutils/Symbol.h"

namespace {

using MenuTest::ClickableDouble;
using MenuTest::DocumentaryDouble;
using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

uint32_t symbolOf(const std::string& name)
{
    ZUtils::CSymbolManager symbols;
    return symbols->lookup(name.c_str());
}

using MenuTest::actionOf;
using MenuTest::shown;
using MenuTest::visible;

// The labels of the buttons of a container, in order.
std::vector<std::string> buttonLabels(HV::UIControlContainer* container)
{
    std::vector<std::string> labels;
    for (uint32_t i = 0; i < container->controlCount(); ++i) {
        Ptr<HV::UIButton> button;
        if (ZUtils::succeeded(button.query(container->getControl(i))))
            labels.emplace_back(button->getLabel());
    }
    return labels;
}

class ObjectPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stand-in of the resolution manager first: the planet's plug-ins bring the real one.
        MenuTest::resolutions().selected = 0;
        MenuTest::documentaries().entries.clear();
        planet = Ptr<HV::Planet>(HV::kPlanetClass);
        ASSERT_TRUE(planet);
        planet->setHasHeight(true);
        planet->setDisplacementRange(2000.0f, 10000.0f);
        clickable->node = Ptr<ZScene::Node>(planet.get());
        clickable->clickableClass = 7;
        menu = ZUtils::make<HV::HalvoranUIImpl>();
        ASSERT_TRUE(menu->objectPanel().panel() && menu->view().documentaryPage() &&
                    menu->objectPanel().documentaryList());
        root = MenuTest::uiRoot();
        ASSERT_TRUE(root);
    }
    void TearDown() override
    {
        if (menu)
            menu->setNavigator(nullptr);
        MenuTest::documentaries().entries.clear();
    }
    void addDocumentary(const char* title, uint32_t clickableClass)
    {
        MenuTest::documentaries().addDocumentary(ZUtils::make<DocumentaryDouble>(title, clickableClass).get());
    }
    void openPanel(HV::Clickable* target)
    {
        HV::setUIFloat(menu->objectPanel().panel(), HV::UIAttrAlpha, 1.0f);
        menu->objectPanel().openObjectPanel(target);
    }
    HV::UIButton* item(uint32_t symbol)
    {
        Ptr<HV::UIControl> control;
        Ptr<HV::UIButton> button;
        if (ZUtils::failed(root->findControl(symbol, control.put())) || ZUtils::failed(button.query(control.get())))
            return nullptr;
        return button.get();
    }
    void tick(uint32_t count, float seconds = 0.016f)
    {
        for (uint32_t i = 0; i < count; ++i)
            menu->tick(nullptr, 0, seconds);
    }

    Ptr<HV::Planet> planet;
    Ptr<ClickableDouble> clickable = ZUtils::make<ClickableDouble>();
    Ptr<MenuTest::NavigatorDouble> navigator = ZUtils::make<MenuTest::NavigatorDouble>();
    Ptr<HV::HalvoranUIImpl> menu;
    Ptr<HV::UIControlContainer> root;
};

TEST_F(ObjectPanelTest, ADocumentaryGetsACommandAndAButtonUntilItIsRemoved)
{
    addDocumentary("Mars Rovers", 7);
    addDocumentary("Venus", 3);
    addDocumentary("Olympus Mons", 7);
    const size_t commands = menu->commands().size();
    menu->addDocumentary(2);
    const uint32_t symbol = symbolOf("Documentary2");
    ASSERT_NE(symbol, 0u);
    ASSERT_EQ(menu->commands().count(symbol), 1u);
    EXPECT_EQ(menu->commands().at(symbol).label, "Olympus Mons");
    HV::UIButton* button = item(symbol);
    ASSERT_TRUE(button);
    EXPECT_STREQ(button->getLabel(), "Olympus Mons");
    EXPECT_EQ(buttonLabels(menu->view().documentaryPage()).back(), "Olympus Mons");

    menu->setNavigator(navigator.get());
    menu->togglePage(HV::PageDocumentary);
    menu->handleEvent(button, nullptr);
    menu->runMenuCommand(symbol, button, nullptr);
    ASSERT_EQ(navigator->played.size(), 1u);
    EXPECT_EQ(navigator->played[0].get(), MenuTest::documentaries().entries[2].get());
    EXPECT_TRUE(MenuTest::openPages(*menu).empty()) << "playing closes the pages";

    menu->removeDocumentary(2);
    EXPECT_FALSE(item(symbol)) << "no button";
    EXPECT_EQ(menu->commands().count(symbol), 0u) << "no command";
    EXPECT_EQ(menu->commands().size(), commands);
    EXPECT_EQ(symbolOf("Documentary2"), symbol) << "the symbol stays known";
}

TEST_F(ObjectPanelTest, AnIndexWithoutDocumentaryChangesNothing)
{
    addDocumentary("Mars Rovers", 7);
    const size_t commands = menu->commands().size();
    const size_t buttons = buttonLabels(menu->view().documentaryPage()).size();
    for (int32_t index : {-1, 1, 5}) {
        menu->addDocumentary(index);
        menu->removeDocumentary(index);
        EXPECT_EQ(menu->commands().size(), commands) << index;
        EXPECT_EQ(buttonLabels(menu->view().documentaryPage()).size(), buttons) << index;
    }
    menu->addDocumentary(0);
    menu->runMenuCommand(symbolOf("Documentary0"), nullptr, nullptr);
    EXPECT_TRUE(navigator->played.empty()) << "no navigator: nothing is played";
}

TEST_F(ObjectPanelTest, ThePanelIsFilledForTheClickableAndItsPlanet)
{
    addDocumentary("Mars Rovers", 7);
    addDocumentary("Venus", 3);
    addDocumentary("Olympus Mons", 7);
    clickable->description = "The red planet";
    planet->setHeightScale(1.5f);

    menu->objectPanel().openObjectPanel(clickable.get());
    EXPECT_STREQ(menu->objectPanel().objectTitle()->getText(), "--") << "a hidden panel is not filled";

    for (int pass = 0; pass < 2; ++pass) {
        openPanel(clickable.get());
        EXPECT_STREQ(menu->objectPanel().objectTitle()->getText(), "Mars");
        EXPECT_STREQ(menu->objectPanel().objectDescription()->getText(), "The red planet");
        EXPECT_TRUE(visible(menu->objectPanel().objectDescription()));
        EXPECT_EQ(buttonLabels(menu->objectPanel().documentaryList()),
                  (std::vector<std::string>{"Mars Rovers", "Olympus Mons"}))
            << "pass " << pass << ": the items of the clickable's class, replaced on each filling";
        EXPECT_TRUE(visible(menu->objectPanel().documentaryHeading()) &&
                    visible(menu->objectPanel().documentaryList()));
    }
    EXPECT_EQ(actionOf(menu->objectPanel().documentaryList()->getControl(1)), symbolOf("Documentary2"));
    const bool marks[3] = {item(HV::CommandHeightScale1)->getValue(), item(HV::CommandHeightScale1 + 1)->getValue(),
                           item(HV::CommandHeightScale2)->getValue()};
    EXPECT_TRUE(!marks[0] && marks[1] && !marks[2]) << "the planet's height scale is checked";
    EXPECT_TRUE(visible(item(HV::CommandEditPlanet)));
    EXPECT_FALSE(visible(item(HV::CommandEditStar))) << "not a star";
    EXPECT_TRUE(visible(menu->objectPanel().topographyToggle()));
    EXPECT_EQ(actionOf(menu->objectPanel().topographyToggle()), symbolOf("TopographyAction0"));

    // Another clickable, with no documentaries, no description and no body.
    Ptr<ClickableDouble> place = ZUtils::make<ClickableDouble>();
    place->name = "Nowhere";
    place->clickableClass = 9;
    openPanel(place.get());
    EXPECT_STREQ(menu->objectPanel().objectTitle()->getText(), "Nowhere");
    EXPECT_FALSE(visible(menu->objectPanel().objectDescription()));
    EXPECT_FALSE(visible(menu->objectPanel().documentaryHeading()) || visible(menu->objectPanel().documentaryList()));
    EXPECT_EQ(menu->objectPanel().documentaryList()->controlCount(), 0u);
    for (uint32_t symbol : {uint32_t(HV::CommandEditPlanet), uint32_t(HV::CommandHeightScale1)})
        EXPECT_FALSE(visible(item(symbol))) << std::hex << symbol;
    EXPECT_FALSE(visible(menu->objectPanel().topographyToggle()));
    // Nothing but the place's title shows: no spacer draws an empty bar under it.
    HV::UIPanel* panel = menu->objectPanel().panel();
    for (uint32_t i = 0; i < panel->controlCount(); ++i)
        EXPECT_EQ(visible(panel->getControl(i)), panel->getControl(i) == menu->objectPanel().objectTitle()) << i;

    menu->objectPanel().openObjectPanel(nullptr);
    EXPECT_FALSE(shown(menu->objectPanel().panel()));
}

TEST_F(ObjectPanelTest, TheTopographyToggleFlipsThePlanetsViewAndTheKey)
{
    navigator->current = Ptr<HV::Clickable>(clickable.get());
    menu->setNavigator(navigator.get());
    openPanel(clickable.get());
    const uint32_t action = actionOf(menu->objectPanel().topographyToggle());
    ASSERT_NE(action, 0u);
    for (uint32_t expected : {1u, 0u, 1u}) {
        menu->runMenuCommand(action, menu->objectPanel().topographyToggle(), nullptr);
        uint32_t mode = 99;
        planet->getTopographyMode(&mode);
        EXPECT_EQ(mode, expected);
        EXPECT_EQ(menu->objectPanel().topographyToggle()->getValue(), expected == 1);
        EXPECT_EQ(visible(menu->objectPanel().topographyKey()) && shown(menu->objectPanel().topographyKey()),
                  expected == 1);
    }
    menu->targetChanged(nullptr);
    EXPECT_FALSE(shown(menu->objectPanel().panel())) << "a new target closes the panel";
    EXPECT_TRUE(shown(menu->objectPanel().topographyKey())) << "the current planet is still in topographic view";
    planet->setTopographyMode(0);
    menu->targetChanged(nullptr);
    EXPECT_FALSE(shown(menu->objectPanel().topographyKey()));

    openPanel(clickable.get());
    EXPECT_EQ(actionOf(menu->objectPanel().topographyToggle()), action) << "one symbol per planet";
    Ptr<HV::Planet> second(HV::kPlanetClass);
    second->setHasHeight(true);
    clickable->node = Ptr<ZScene::Node>(second.get());
    openPanel(clickable.get());
    EXPECT_NE(actionOf(menu->objectPanel().topographyToggle()), action);
    second->setHasHeight(false);
    openPanel(clickable.get());
    EXPECT_FALSE(visible(menu->objectPanel().topographyToggle())) << "a planet without height has no topographic view";
}

TEST_F(ObjectPanelTest, ARightClickOpensThePanelBesideThePointerForTheCurrentClickable)
{
    menu->securityChanged(HV::AccountSignedIn, 0);
    menu->hideMenu();
    menu->tick(nullptr, 0, 1.0f);
    menu->setNavigator(navigator.get());
    MenuTest::click(root.get(), Vec2(300.7f, 200.4f), 1);
    EXPECT_FALSE(shown(menu->objectPanel().panel())) << "no current clickable";

    navigator->current = Ptr<HV::Clickable>(clickable.get());
    MenuTest::click(root.get(), Vec2(300.7f, 200.4f), 1);
    EXPECT_TRUE(shown(menu->objectPanel().panel()));
    EXPECT_EQ(HV::getUIVec2f(menu->objectPanel().panel(), HV::UIAttrPosition), Vec2(300.0f, 182.0f));
    EXPECT_STREQ(menu->objectPanel().objectTitle()->getText(), "Mars");
    MenuTest::click(root.get(), Vec2(700.0f, 600.0f), 1);
    EXPECT_TRUE(shown(menu->objectPanel().panel())) << "a second right click moves the open panel";
    EXPECT_EQ(HV::getUIVec2f(menu->objectPanel().panel(), HV::UIAttrPosition), Vec2(700.0f, 582.0f));
}

TEST_F(ObjectPanelTest, TheSeaLevelStepsFromTheDefaultLevel)
{
    // Displacement 2000 to 10000: a span of 8000; the default level (fraction 0) at 2000.
    navigator->current = Ptr<HV::Clickable>(clickable.get());
    menu->setNavigator(navigator.get());
    planet->setBaseRadius(0.25f);
    struct Step {
        uint32_t command;
        float fraction;
        const char* readout;
    };
    const Step steps[] = {
        {HV::CommandSeaLevelUpMetre, 2001.0f / 8000.0f, "Planet Sea Level = 2001 meters"},
        {HV::CommandSeaLevelUpPercent, 2081.0f / 8000.0f, "Planet Sea Level = 2081 meters"},
        {HV::CommandSeaLevelDownPercent, 2001.0f / 8000.0f, "Planet Sea Level = 2001 meters"},
        {HV::CommandSeaLevelDownMetre, 0.25f, "Planet Sea Level = 2000 meters"},
        {HV::CommandSeaLevelNormal, 0.0f, "Planet Sea Level = 0 meters"},
        {HV::CommandSeaLevelDownMetre, -1.0f / 8000.0f, "Planet Sea Level = -1 meters"},
    };
    for (const Step& step : steps) {
        menu->runMenuCommand(step.command, nullptr, nullptr);
        EXPECT_FLOAT_EQ(planet->getBaseRadius(), step.fraction) << std::hex << step.command;
        EXPECT_STREQ(menu->planetEditor().seaLevelLabel()->getText(), step.readout) << std::hex << step.command;
        EXPECT_EQ(item(HV::CommandSeaLevelNormal)->getValue(), step.command == HV::CommandSeaLevelNormal);
    }
    EXPECT_EQ(menu->commands().at(HV::CommandSeaLevelDownPercent).label, "-1% Height ");

    // Without a span the level has nowhere to go; without a current planet nothing happens.
    planet->setDisplacementRange(5000.0f, 5000.0f);
    planet->setBaseRadius(0.5f);
    menu->runMenuCommand(HV::CommandSeaLevelUpMetre, nullptr, nullptr);
    EXPECT_EQ(planet->getBaseRadius(), 0.5f);
    planet->setDisplacementRange(2000.0f, 10000.0f);
    navigator->current = nullptr;
    menu->runMenuCommand(HV::CommandSeaLevelUpMetre, nullptr, nullptr);
    EXPECT_EQ(planet->getBaseRadius(), 0.5f);
}

TEST_F(ObjectPanelTest, TheHintsFadeInAfterFiveSecondsAndOutTenSecondsLater)
{
    tick(1, 20.0f);
    EXPECT_FALSE(shown(menu->overlays().menuHint())) << "no navigator: no hints";
    menu->setNavigator(navigator.get());
    struct Step {
        float seconds, opacity;
    };
    // In at 5 s over one second, out 10 s after the fade-in began.
    const Step steps[] = {{4.5f, 0.0f}, {0.5f, 0.5f}, {0.5f, 1.0f}, {9.0f, 1.0f},
                          {0.5f, 0.5f}, {0.5f, 0.0f}, {5.0f, 0.0f}};
    float elapsed = 0.0f;
    for (const Step& step : steps) {
        tick(1, step.seconds);
        elapsed += step.seconds;
        EXPECT_FLOAT_EQ(HV::getUIFloat(menu->overlays().menuHint(), HV::UIAttrAlpha, -1.0f), step.opacity) << elapsed;
        EXPECT_FLOAT_EQ(HV::getUIFloat(menu->overlays().helpHint(), HV::UIAttrAlpha, -1.0f), step.opacity) << elapsed;
    }
    menu->setNavigator(navigator.get());
    tick(1, 4.5f);
    tick(1, 0.5f);
    EXPECT_FLOAT_EQ(HV::getUIFloat(menu->overlays().menuHint(), HV::UIAttrAlpha, -1.0f), 0.5f)
        << "a second navigator restarts";
}

TEST_F(ObjectPanelTest, TheSplashWaitsThirtyTicksThenCountsDotsWhileThePlanetBuilds)
{
    ASSERT_FALSE(planet->isReady());
    navigator->current = Ptr<HV::Clickable>(clickable.get());
    menu->setNavigator(navigator.get());
    tick(30);
    EXPECT_FALSE(shown(menu->overlays().splashPanel()));
    struct Step {
        uint32_t ticks;
        const char* text;
    };
    const std::string name = "Building Simulation for Mars";
    const Step steps[] = {{1, ""}, {29, ""}, {1, " ."}, {30, " . ."}, {30, " . . ."}, {30, ""}, {29, ""}};
    for (const Step& step : steps) {
        tick(step.ticks);
        EXPECT_TRUE(shown(menu->overlays().splashPanel()));
        EXPECT_EQ(menu->overlays().splashLabel()->getText(), name + step.text);
    }
    clickable->node = nullptr;
    tick(1);
    EXPECT_TRUE(shown(menu->overlays().splashPanel())) << "a target that is not a planet leaves the splash";
    navigator->current = nullptr;
    tick(1);
    EXPECT_FALSE(shown(menu->overlays().splashPanel())) << "no target hides it";
    clickable->node = Ptr<ZScene::Node>(planet.get());
    navigator->current = Ptr<HV::Clickable>(clickable.get());
    tick(30);
    EXPECT_FALSE(shown(menu->overlays().splashPanel())) << "the count starts again";
    tick(1);
    EXPECT_EQ(menu->overlays().splashLabel()->getText(), name);
}

TEST_F(ObjectPanelTest, TheLoadingIndicationShowsAtOnceAndStaysUntilHidden)
{
    HV::HalvoranUI& ui = *menu;
    ui.showLoadingIndication();
    EXPECT_TRUE(shown(menu->overlays().splashPanel())) << "no thirty ticks first";
    EXPECT_EQ(menu->overlays().splashLabel()->getText(), std::string("Building Simulation"));
    menu->setNavigator(navigator.get());
    tick(5);
    EXPECT_TRUE(shown(menu->overlays().splashPanel())) << "no target does not hide it";
    navigator->current = Ptr<HV::Clickable>(clickable.get());
    tick(31);
    EXPECT_EQ(menu->overlays().splashLabel()->getText(), std::string("Building Simulation for Mars"));
    ui.clearBannerSubject();
    EXPECT_EQ(menu->overlays().splashLabel()->getText(), std::string("Building Simulation"));
    tick(29);
    EXPECT_EQ(menu->overlays().splashLabel()->getText(), std::string("Building Simulation")) << "the count restarted";
    ui.hideLoadingIndication();
    EXPECT_FALSE(shown(menu->overlays().splashPanel()));
    navigator->current = nullptr;
    ui.showLoadingIndication();
    ui.hideLoadingIndication();
    tick(1);
    EXPECT_FALSE(shown(menu->overlays().splashPanel())) << "hidden, the splash follows the target again";
}

} // namespace
