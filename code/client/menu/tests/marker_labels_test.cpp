// The marker labels of the navigator's clickables: their commands registered once (and
// again after a point without clickable), a marker panel with its label button for each
// marker every time a navigator is set, and a click on a label flying there or opening
// the object panel beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "menu/MarkerPanel.h"
#include "menu/MenuSymbols.h"
#include "uihelp/UIAttributeAccess.h"
#include "zshellext/EventSource.h"
#include "zutils/Symbol.h"

namespace {

using MenuTest::ClickableDouble;
using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

// The index is the clickable's place in the manager's list, not a count of markers: Phobos, the
// second label, is "MarkerLabel2". A result of 0 means that the name has no symbol.
uint32_t labelSymbol(uint32_t index)
{
    ZUtils::CSymbolManager symbols;
    return symbols->lookup(("MarkerLabel" + std::to_string(index)).c_str());
}

// Sets up three points of which the middle one, Deimos, has no marker, so list indices and label
// indices differ. The tests expect exact label counts, which holds only if the root starts each
// test without marker panels.
class MarkerLabelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MenuTest::resolutions().selected = 0;
        for (const char* name : {"Mars", "Deimos", "Phobos"}) {
            Ptr<ClickableDouble> clickable = ZUtils::make<ClickableDouble>();
            clickable->name = name;
            if (std::string(name) != "Deimos") {
                Ptr<MenuTest::MarkerDouble> marker = ZUtils::make<MenuTest::MarkerDouble>();
                marker->label = name;
                clickable->marker = Ptr<HV::Marker>(marker.get());
            }
            clickables->entries.emplace_back(clickable.get());
        }
        navigator->clickables = Ptr<HV::ClickableManager>(clickables.get());
        menu = ZUtils::make<HV::HalvoranUIImpl>();
        root = MenuTest::uiRoot();
        ASSERT_TRUE(root);
    }
    void TearDown() override
    {
        // Takes the navigator away from the menu while both still exist. The check is needed
        // because TearDown also runs after a SetUp that failed.
        if (menu)
            menu->setNavigator(nullptr);
    }
    // The label buttons of the marker panels in the root and in its containers, in order.
    std::vector<Ptr<HV::UIButton>> labels() { return labelsIn(root.get()); }
    // Walks the tree depth first, so labels come out in child order. A marker panel counts only if
    // its single child is a button.
    static std::vector<Ptr<HV::UIButton>> labelsIn(HV::UIControlContainer* container)
    {
        std::vector<Ptr<HV::UIButton>> found;
        for (uint32_t i = 0; i < container->controlCount(); ++i) {
            Ptr<HV::MarkerPanel> panel;
            Ptr<HV::UIControlContainer> group;
            Ptr<HV::UIButton> button;
            // The panel query must come first: a marker panel is a container too, and the group
            // branch would descend into it and miss its button.
            if (ZUtils::succeeded(panel.query(container->getControl(i)))) {
                if (panel->controlCount() == 1 && ZUtils::succeeded(button.query(panel->getControl(0))))
                    found.push_back(button);
            } else if (ZUtils::succeeded(group.query(container->getControl(i)))) {
                const std::vector<Ptr<HV::UIButton>> inner = labelsIn(group.get());
                found.insert(found.end(), inner.begin(), inner.end());
            }
        }
        return found;
    }
    // A click with the button on the label, as the label's button hands it on.
    void clickLabel(HV::UIButton* label, int32_t button)
    {
        // The event goes straight to the menu with the label as its source, so no hit test takes
        // part and the position plays no role in choosing the control. The position has to be
        // added before the button number, as arguments are told apart by order.
        Ptr<ZShellExt::Event> event;
        ASSERT_EQ(event.create(ZShellExt::kEventClass), ZUtils::kSuccess);
        event->setSymbol(HV::UIEventPointerClicked);
        event->addVec2fArgument(Vec2(5.0f, 5.0f));
        event->addIntArgument(button);
        EXPECT_EQ(menu->handleEvent(label, event.get()), ZUtils::kSuccess);
    }

    Ptr<MenuTest::ClickableManagerDouble> clickables = ZUtils::make<MenuTest::ClickableManagerDouble>();
    Ptr<MenuTest::NavigatorDouble> navigator = ZUtils::make<MenuTest::NavigatorDouble>();
    Ptr<HV::HalvoranUIImpl> menu;
    Ptr<HV::UIControlContainer> root;
};

TEST_F(MarkerLabelsTest, EachMarkerGetsACommandOnceAndALabelForEveryNavigator)
{
    menu->setNavigator(navigator.get());
    ASSERT_NE(labelSymbol(0), 0u);
    ASSERT_NE(labelSymbol(2), 0u);
    EXPECT_EQ(menu->commands().at(labelSymbol(0)).label, "Mars");
    EXPECT_EQ(menu->commands().at(labelSymbol(2)).label, "Phobos");
    // Either outcome will do: the name never became a symbol, or it did but no command hangs on
    // it.
    EXPECT_TRUE(labelSymbol(1) == 0 || menu->commands().count(labelSymbol(1)) == 0) << "Deimos has no marker";
    std::vector<Ptr<HV::UIButton>> buttons = labels();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_STREQ(buttons[0]->getLabel(), "Mars");
    EXPECT_EQ(buttons[0]->getCommand(), labelSymbol(0));
    EXPECT_STREQ(buttons[1]->getLabel(), "Phobos");
    const Vec2 size = HV::getUIVec2f(buttons[1].get(), HV::UIAttrSize);
    EXPECT_EQ(size.x, std::ceil(size.x));
    EXPECT_EQ(size.y, std::ceil(size.y));
    EXPECT_GT(size.x, 1.0f) << "widened to its text";

    // Renaming the marker makes a repeated registration visible, since it would turn the command's
    // label into "Ares". The casts hold because SetUp filled entry 0 with these doubles; entry 1
    // has no marker to cast.
    static_cast<MenuTest::MarkerDouble*>(static_cast<ClickableDouble*>(clickables->entries[0].get())->marker.get())
        ->label = "Ares";
    menu->setNavigator(navigator.get());
    EXPECT_EQ(labels().size(), 4u) << "a second navigator builds a second set of labels";
    EXPECT_EQ(menu->commands().at(labelSymbol(0)).label, "Mars") << "the commands are not registered again";
}

TEST_F(MarkerLabelsTest, APointWithoutClickableStopsTheRegistrationUntilTheNextNavigator)
{
    // Registration goes through the points in order, so Mars gets its command before the empty
    // entry 1 ends the pass, and Phobos is not reached. The count is taken first because only the
    // increase matters here.
    clickables->entries[1] = nullptr;
    const size_t commands = menu->commands().size();
    menu->setNavigator(navigator.get());
    EXPECT_TRUE(labels().empty()) << "no labels after a failed registration";
    EXPECT_EQ(menu->commands().size(), commands + 1) << "the point before the missing one keeps its command";

    // A clickable without a marker is enough to let the pass go on; it adds no command itself. The
    // total rises by two, for Mars and Phobos, so Mars is not counted twice.
    Ptr<ClickableDouble> deimos = ZUtils::make<ClickableDouble>();
    clickables->entries[1] = Ptr<HV::Clickable>(deimos.get());
    menu->setNavigator(navigator.get());
    EXPECT_EQ(labels().size(), 2u);
    EXPECT_EQ(menu->commands().size(), commands + 2);
}

TEST_F(MarkerLabelsTest, AClickFliesThereOrOpensThePanelBesideTheLabel)
{
    menu->setNavigator(navigator.get());
    const std::vector<Ptr<HV::UIButton>> buttons = labels();
    ASSERT_EQ(buttons.size(), 2u);
    Ptr<HV::UIControlContainer> panel;
    ASSERT_EQ(buttons[0]->getParent(panel.put()), ZUtils::kSuccess);
    // A known place and size fix the expected corner of the object panel: the label panel's right
    // edge, 400 + 120 = 520, at the same top, 300.
    HV::setUIVec2f(panel.get(), HV::UIAttrPosition, Vec2(400.0f, 300.0f));
    HV::setUIVec2f(panel.get(), HV::UIAttrSize, Vec2(120.0f, 30.0f));
    auto panelShown = [&] { return HV::getUIFloat(menu->objectPanel().panel(), HV::UIAttrAlpha, 0.0f) > 0.0f; };

    struct Case {
        const char* what;
        int32_t button;
        bool atMars;
        bool opens;
    };
    // Only the left button depends on the current target: it flies unless the navigator is already
    // at Mars. The right button opens the panel even from elsewhere, and the middle one flies even
    // when Mars is the target.
    const Case cases[] = {
        {"left click elsewhere flies", 0, false, false},
        {"left click on the current target opens", 0, true, true},
        {"right click opens", 1, false, true},
        {"middle click flies", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closes the object panel that the row before may have opened; otherwise the last row,
        // which expects none, would still see it.
        menu->togglePage(HV::MenuCloseAll);
        navigator->flights.clear();
        navigator->current = c.atMars ? clickables->entries[0] : clickables->entries[2];
        clickLabel(buttons[0].get(), c.button);
        EXPECT_EQ(panelShown(), c.opens);
        if (c.opens) {
            EXPECT_STREQ(menu->objectPanel().objectTitle()->getText(), "Mars");
            EXPECT_EQ(HV::getUIVec2f(menu->objectPanel().panel(), HV::UIAttrPosition), Vec2(520.0f, 300.0f));
            EXPECT_TRUE(navigator->flights.empty());
        } else {
            ASSERT_EQ(navigator->flights.size(), 1u);
            EXPECT_EQ(navigator->flights[0].get(), clickables->entries[0].get());
        }
    }
}

// The labels lie under the pages: a label that comes to stand under an open page's
// button leaves the click to the button, and no flight starts.
TEST_F(MarkerLabelsTest, ALabelUnderAPagesButtonLeavesItTheClick)
{
    menu->setNavigator(navigator.get());
    const std::vector<Ptr<HV::UIButton>> buttons = labels();
    ASSERT_EQ(buttons.size(), 2u);
    menu->togglePage(HV::PageMainMenu);
    HV::UIPanel* page = MenuTest::findPage(*menu, HV::PageMainMenu);
    ASSERT_TRUE(page);
    // The button's centre is read below, so the page has to be laid out first.
    page->doLayout();
    HV::UIButton* time = MenuTest::findButton(page, "Time >");
    ASSERT_TRUE(time);
    const Vec2 centre = MenuTest::centreOf(time);
    Ptr<HV::UIControlContainer> panel;
    ASSERT_EQ(buttons[0]->getParent(panel.put()), ZUtils::kSuccess);
    // Starting the label 5 pixels left of and above the button's centre puts that centre inside
    // both controls. The check after it makes sure that the label really moved along with its
    // panel.
    HV::setUIVec2f(panel.get(), HV::UIAttrPosition, Vec2(centre.x - 5.0f, centre.y - 5.0f));
    ASSERT_EQ(HV::getUIBox2f(buttons[0].get(), HV::UIAttrRectangle).min, Vec2(centre.x - 5.0f, centre.y - 5.0f))
        << "the label is not under the button";
    navigator->flights.clear();
    // This click enters at the root, unlike clickLabel, so the order of the controls decides who
    // gets it.
    MenuTest::click(root.get(), centre);
    EXPECT_TRUE(navigator->flights.empty()) << "the label under the button took its click";
    // The absence of a flight would also fit a click that hit nothing; the opened time page shows
    // that the button received it.
    HV::UIPanel* timePage = MenuTest::findPage(*menu, HV::PageTime);
    ASSERT_TRUE(timePage);
    EXPECT_GT(HV::getUIFloat(timePage, HV::UIAttrAlpha, 0.0f), 0.0f) << "the button's page did not open";
}

} // namespace
