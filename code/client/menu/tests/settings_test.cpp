// The settings of the graphics page: a landscape detail choice clicked is applied to the
// planet manager, checked alone and saved; the saved choice is applied again by a new
// menu object, held at low detail from signing in until the menu is hidden; a saved
// value out of range is replaced.
#include <gtest/gtest.h>

#include <memory>

#include "MenuTestSupport.h"
#include "menu/MenuSymbols.h"
#include "planet/PlanetManager.h"
#include "uihelp/UIAttributeAccess.h"

namespace {

using ZUtils::Ptr;

struct Preset {
    float minimumDistance, maxTessellation, lowLodGradient, lowLodInflection;
};
constexpr Preset kLow{0.75f, 18.0f, 0.6f, 4.0f};
constexpr Preset kMedium{1.5f, 20.0f, 0.7f, 4.0f};
constexpr Preset kHigh{3.0f, 21.0f, 0.5f, 5.0f};
constexpr uint32_t kChoices[3] = {HV::CommandLandscapeLow, HV::CommandLandscapeMedium, HV::CommandLandscapeHigh};

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MenuTest::resolutions().selected = 0;
        // The account stays connecting unless a test signs in.
        account.set("State", HV::AccountConnecting);
        account.set("Code", 0);
        planets = Ptr<HV::PlanetManager>(HV::kPlanetManagerClass);
        ASSERT_TRUE(planets);
        manager = Ptr<HV::UIManager>(HV::kUIManagerClass);
        ASSERT_TRUE(manager);
        ASSERT_EQ(manager->getRootControl(root.put()), ZUtils::kSuccess);
    }

    // The preset the planet manager holds: its index, or -1 for none.
    int presetHeld()
    {
        const Preset presets[3] = {kLow, kMedium, kHigh};
        for (int i = 0; i < 3; ++i)
            if (planets->getMinimumDistance() == presets[i].minimumDistance &&
                planets->getMaxTessellation() == presets[i].maxTessellation &&
                planets->getLowLodGradient() == presets[i].lowLodGradient &&
                planets->getLowLodInflection() == presets[i].lowLodInflection)
                return i;
        return -1;
    }
    // The index of the only checked landscape detail item, -1 for none, -2 for several.
    int checkedChoice()
    {
        int checked = -1;
        for (int i = 0; i < 3; ++i) {
            Ptr<HV::UIControl> item;
            Ptr<HV::UIButton> button;
            EXPECT_EQ(root->findControl(kChoices[i], item.put()), ZUtils::kSuccess);
            EXPECT_EQ(button.query(item.get()), ZUtils::kSuccess);
            if (button && button->getValue())
                checked = checked == -1 ? i : -2;
        }
        return checked;
    }

    MenuTest::ConfigurationValues account{"Account"};
    MenuTest::ConfigurationValues settings{"Halvoran2"};
    Ptr<HV::PlanetManager> planets;
    Ptr<HV::UIManager> manager;
    Ptr<HV::UIControlContainer> root;
};

TEST_F(SettingsTest, AClickedLandscapeDetailIsAppliedCheckedAndSaved)
{
    settings.set("LanscapeDetail", 0);
    auto menu = ZUtils::make<HV::HalvoranUIImpl>();
    EXPECT_EQ(presetHeld(), 0);
    EXPECT_EQ(checkedChoice(), 0);

    menu->togglePage(HV::PageGraphicsSettings);
    HV::UIPanel* page = MenuTest::findPage(*menu, HV::PageGraphicsSettings);
    ASSERT_TRUE(page);
    page->doLayout();
    const struct {
        const char* label;
        int preset;
    } rows[] = {{"Medium", 1}, {"High", 2}, {"Low", 0}, {"Medium", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        HV::UIButton* button = MenuTest::findButton(page, row.label);
        ASSERT_TRUE(button);
        MenuTest::click(root.get(), MenuTest::centreOf(button));
        EXPECT_EQ(presetHeld(), row.preset);
        EXPECT_EQ(checkedChoice(), row.preset);
        EXPECT_EQ(settings.get("LanscapeDetail"), row.preset);
    }
    // Another value of the planet manager: the saved preset is applied again.
    planets->setLowLodGradient(0.65f);
    menu->applySettings();
    EXPECT_EQ(presetHeld(), 1);
    EXPECT_EQ(checkedChoice(), 1);
}

TEST_F(SettingsTest, TheSavedDetailIsAppliedAgainOnAFreshStart)
{
    settings.set("LanscapeDetail", 2);
    auto menu = ZUtils::make<HV::HalvoranUIImpl>();
    EXPECT_EQ(presetHeld(), 2);
    EXPECT_EQ(checkedChoice(), 2);

    menu->securityChanged(HV::AccountSignedIn, 0);
    EXPECT_EQ(presetHeld(), 0) << "low detail while the menu shows";
    EXPECT_EQ(settings.get("LanscapeDetail"), 2) << "not saved";
    menu->hideMenu();
    EXPECT_EQ(presetHeld(), 2);
    EXPECT_EQ(checkedChoice(), 2);

    // Reapplied on its own, without the menu's fade; a saved Low is left to the planet.
    menu->securityChanged(HV::AccountSignedIn, 0);
    static_cast<HV::HalvoranUI&>(*menu).reapplyLandscapeDetail();
    EXPECT_EQ(presetHeld(), 2);
    EXPECT_TRUE(menu->isMenuVisible()) << "the menu did not fade";
    settings.set("LanscapeDetail", 0);
    menu->runMenuCommand(HV::CommandLandscapeMedium, nullptr, nullptr);
    settings.set("LanscapeDetail", 0);
    static_cast<HV::HalvoranUI&>(*menu).reapplyLandscapeDetail();
    EXPECT_EQ(presetHeld(), 1) << "Low is not reapplied";
}

TEST_F(SettingsTest, ASavedDetailOutOfRangeIsReplacedAndNothingApplied)
{
    planets->setMinimumDistance(9.0f);
    settings.set("LanscapeDetail", 7);
    auto menu = ZUtils::make<HV::HalvoranUIImpl>();
    EXPECT_EQ(settings.get("LanscapeDetail"), 0);
    EXPECT_EQ(planets->getMinimumDistance(), 9.0f);
    EXPECT_EQ(checkedChoice(), -1);
    menu->securityChanged(HV::AccountSignedIn, 0);
    EXPECT_EQ(planets->getMinimumDistance(), 9.0f) << "a saved Low keeps the planet as it is";
}

} // namespace
