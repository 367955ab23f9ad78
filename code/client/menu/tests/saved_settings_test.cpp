// The settings of the graphics, video and attract mode pages: each choice clicked
// changes the engine, is checked (alone in its row) and saved in section "Halvoran2";
// a new menu object applies the saved value again. Also the saved values out of range,
// the render switches with and without a partner switch, and the settings that need
// a navigator.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MenuTestSupport.h"
#include "menu/MenuSymbols.h"
#include "misc/PPParameterSetter.h"
#include "planet/PlanetManager.h"
#include "planet/ShadowCastSets.h"
#include "stars/StarField.h"
#include "uihelp/UITriangularSlider.h"
#include "uitest/UIProfile.h"
#include "zrender/ShaderProfile.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using ZUtils::Ptr;

constexpr uint32_t kSupersampling[4] = {0x100009C, 0x100009D, 0x100009E, 0x100009F};

class SavedSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        account.set("State", HV::AccountConnecting);
        account.set("Code", 0);
        // Every key the menu may write is set, so that the user's values come back.
        for (const char* key :
             {"LanscapeDetail", "Shadows", "HDR", "Atmosphere", "SS0", "SS1", "SS2", "SS3", HV::kStarBatchesValue})
            settings.set(key, 0);
        settings.set("SS1", 1);
        settings.set("Atmosphere", 1);
        settings.set("HDR", 2);

        // The render switches are the variables of the main shader profile, which the
        // render helper finds by name (without a screen, under the default suffix).
        ASSERT_TRUE(scene);
        switches = mainProfile();
        ASSERT_TRUE(switches);
        for (uint32_t symbol : {uint32_t(HV::SwitchAtmosphere), uint32_t(HV::SwitchFreezeOcean), kSupersampling[0],
                                kSupersampling[1], kSupersampling[2], kSupersampling[3]})
            setSwitch(symbol, "switch", false);

        ASSERT_EQ(scene->createObject(0, "PPParameterSetter", HV::kPPParameterSetterClass, HV::PPParameterSetter::kIID,
                                      setter.putVoid()),
                  ZUtils::kSuccess);
        planets = Ptr<HV::PlanetManager>(HV::kPlanetManagerClass);
        ASSERT_TRUE(planets);
        ASSERT_EQ(planets->getShadowCastSetManager(shadows.put()), ZUtils::kSuccess);
        ASSERT_TRUE(shadows);
        root = MenuTest::uiRoot();
        ASSERT_TRUE(root);
        navigator = ZUtils::make<MenuTest::NavigatorDouble>();
    }

    Ptr<HV::HalvoranUIImpl> start()
    {
        auto menu = ZUtils::make<HV::HalvoranUIImpl>();
        menu->setNavigator(navigator.get());
        return menu;
    }
    // Lets the menu go with its controls. The display's resolution manager (the one
    // in use once the scene's database is open) holds its listeners.
    static void stop(Ptr<HV::HalvoranUIImpl>& menu)
    {
        Ptr<HV::ResolutionManager>(HV::kResolutionManagerClass)->removeListener(menu.get());
        menu = nullptr;
    }
    // Clicks the item of the symbol on its page, as the user does.
    void clickItem(HV::HalvoranUIImpl& menu, uint32_t page, uint32_t symbol)
    {
        menu.togglePage(page);
        HV::UIPanel* panel = MenuTest::findPage(menu, page);
        ASSERT_TRUE(panel);
        panel->doLayout();
        Ptr<HV::UIControl> item;
        ASSERT_EQ(root->findControl(symbol, item.put()), ZUtils::kSuccess);
        MenuTest::click(root.get(), MenuTest::centreOf(item.get()));
        menu.togglePage(HV::MenuCloseAll);
    }
    bool checked(uint32_t symbol)
    {
        Ptr<HV::UIControl> item;
        Ptr<HV::UIButton> button;
        EXPECT_EQ(root->findControl(symbol, item.put()), ZUtils::kSuccess);
        EXPECT_EQ(button.query(item.get()), ZUtils::kSuccess);
        return button && button->getValue();
    }
    // The render helper keeps the main profile it finds while its database is open, as
    // the application has one: the tests share the run's (the one the menu's drawing
    // tests draw with, so that no second profile of its name is open), and each sets
    // the switches it reads.
    static ZRender::ShaderProfile* mainProfile() { return UITest::mainProfile("halvoran-profile-hlsl4").get(); }
    void setSwitch(uint32_t symbol, const char* description, bool value)
    {
        bool now = false;
        if (ZUtils::succeeded(switches->getVariable(symbol, now)))
            EXPECT_EQ(switches->setVariable(symbol, value), ZUtils::kSuccess);
        else
            EXPECT_EQ(switches->addVariable(symbol, description, value), ZUtils::kSuccess);
    }
    bool variable(uint32_t symbol)
    {
        bool value = false;
        EXPECT_EQ(switches->getVariable(symbol, value), ZUtils::kSuccess);
        return value;
    }
    // The shadow level in force: 0 off, else 1 + the filter mode.
    int shadowLevel() { return shadows->isEnabled() ? shadows->getMode() + 1 : 0; }

    MenuTest::ConfigurationValues account{"Account"};
    MenuTest::ConfigurationValues settings{"Halvoran2"};
    ZTest::TempFolder folder;
    ZStore::CDatabase scene{("file://" + folder.file("scene.zml2")).c_str(), ZStore::ReadWrite};
    Ptr<ZRender::ShaderProfile> switches;
    Ptr<HV::PPParameterSetter> setter;
    Ptr<HV::PlanetManager> planets;
    Ptr<HV::ShadowCastSetManager> shadows;
    Ptr<HV::UIControlContainer> root;
    Ptr<MenuTest::NavigatorDouble> navigator;
};

TEST_F(SavedSettingsTest, AClickedSettingIsAppliedCheckedSavedAndAppliedAgainOnAFreshStart)
{
    struct Setting {
        const char* name;
        uint32_t symbol;
        // The items of its row, checked only where the engine's state is theirs.
        std::vector<uint32_t> row;
        const char* key;
        int64_t saved;
        // The engine's state that the setting is read back from, its value after the
        // click, and a change made behind the menu's back.
        std::function<int()> engine;
        int applied;
        std::function<void()> disturb;
    };
    const Setting table[] = {
        {"supersampling 2x2", kSupersampling[2],
         std::vector<uint32_t>(std::begin(kSupersampling), std::end(kSupersampling)), "SS2", 1,
         [&] { return variable(kSupersampling[2]) && !variable(kSupersampling[1]); }, 1,
         [&] { switches->setVariable(kSupersampling[2], false); }},
        {"landscape detail High",
         HV::CommandLandscapeHigh,
         {HV::CommandLandscapeLow, HV::CommandLandscapeMedium, HV::CommandLandscapeHigh},
         "LanscapeDetail",
         2,
         [&] { return int(planets->getMinimumDistance() * 4); },
         12,
         [&] { planets->setMinimumDistance(1.0f); }},
        {"shadows Medium",
         HV::CommandShadowsOff + 2,
         {HV::CommandShadowsOff, HV::CommandShadowsOff + 1, HV::CommandShadowsOff + 2, HV::CommandShadowsHigh},
         "Shadows",
         2,
         [&] { return shadowLevel() * 10 + int(shadows->getMaxCascades()); },
         28,
         [&] { shadows->setEnabled(false); }},
        {"HDR Low",
         HV::CommandHdrOff + 1,
         {HV::CommandHdrOff, HV::CommandHdrOff + 1, HV::CommandHdrOff + 2, HV::CommandHdrHigh},
         "HDR",
         1,
         [&] { return setter->getBlurDownsample(); },
         3,
         [&] { setter->setBlurDownsample(2); }},
        {"atmosphere off",
         HV::SwitchAtmosphere,
         {},
         "Atmosphere",
         0,
         [&] { return int(variable(HV::SwitchAtmosphere)); },
         0,
         [&] { switches->setVariable(HV::SwitchAtmosphere, true); }},
    };
    for (const Setting& setting : table) {
        SCOPED_TRACE(setting.name);
        {
            auto menu = start();
            clickItem(*menu, HV::PageGraphicsSettings, setting.symbol);
            EXPECT_EQ(setting.engine(), setting.applied);
            EXPECT_EQ(settings.get(setting.key), setting.saved);
            EXPECT_EQ(checked(setting.symbol), setting.applied != 0);
            for (uint32_t item : setting.row)
                EXPECT_EQ(checked(item), item == setting.symbol) << std::hex << item;
            stop(menu);
        }
        setting.disturb();
        ASSERT_NE(setting.engine(), setting.applied);
        auto menu = start();
        EXPECT_EQ(setting.engine(), setting.applied) << "applied again on a fresh start";
        EXPECT_EQ(checked(setting.symbol), setting.applied != 0);
        for (uint32_t item : setting.row)
            EXPECT_EQ(checked(item), item == setting.symbol) << std::hex << item;
        stop(menu);
    }
}

TEST_F(SavedSettingsTest, UnsavedChoicesFollowTheEngine)
{
    auto menu = start();
    clickItem(*menu, HV::PageGraphicsSettings, HV::CommandTessellationHigh);
    EXPECT_EQ(planets->getTessellation(), 80);
    EXPECT_TRUE(checked(HV::CommandTessellationHigh));
    EXPECT_FALSE(checked(HV::CommandTessellationLow));
    clickItem(*menu, HV::PageGraphicsSettings, HV::CommandTessellationLow);
    EXPECT_EQ(planets->getTessellation(), 40);
    EXPECT_TRUE(checked(HV::CommandTessellationLow));
    EXPECT_FALSE(checked(HV::CommandTessellationHigh));
}

// The star quality is the batch level of the scene's star field: each item sets its
// level and only its own item is checked, also on a fresh start; without a star field
// the items do nothing.
TEST_F(SavedSettingsTest, TheStarItemsSetTheStarFieldsLevel)
{
    auto menu = start();
    clickItem(*menu, HV::PageGraphicsSettings, HV::CommandStarsHigh);
    EXPECT_FALSE(checked(HV::CommandStarsHigh)) << "no star field";

    Ptr<HV::StarField> field;
    ASSERT_EQ(scene->createObject(0, "StarField", HV::CStarField::kCLSID, HV::StarField::kIID, field.putVoid()),
              ZUtils::kSuccess);
    const struct {
        uint32_t symbol;
        int32_t level;
    } choices[] = {{HV::CommandStarsOff, 0}, {HV::CommandStarsHigh, 4}, {HV::CommandStarsLow, 2}};
    for (const auto& choice : choices) {
        clickItem(*menu, HV::PageGraphicsSettings, choice.symbol);
        EXPECT_EQ(field->getBatchLevel(), choice.level);
        for (uint32_t item = HV::CommandStarsOff; item <= HV::CommandStarsHigh; ++item)
            EXPECT_EQ(checked(item), item == choice.symbol) << std::hex << item;
    }
    field->setBatchLevel(4);
    stop(menu);
    menu = start();
    EXPECT_TRUE(checked(HV::CommandStarsHigh)) << "the marks are read from the star field";
    EXPECT_FALSE(checked(HV::CommandStarsLow));
    stop(menu);
}

TEST_F(SavedSettingsTest, SavedValuesOutOfRangeAndMissing)
{
    settings.set("HDR", 7);
    {
        auto menu = start();
        EXPECT_EQ(setter->getBlurDownsample(), 1) << "counted as High";
        EXPECT_TRUE(checked(HV::CommandHdrHigh));
        stop(menu);
    }
    // A menu without a navigator leaves a saved shadow level until the navigator comes.
    settings.set("Shadows", 3);
    shadows->setEnabled(false);
    auto menu = ZUtils::make<HV::HalvoranUIImpl>();
    EXPECT_EQ(shadowLevel(), 0);
    menu->runMenuCommand(HV::CommandShadowsOff + 1, nullptr, nullptr);
    EXPECT_EQ(shadowLevel(), 0) << "no navigator, no shadows";
    EXPECT_EQ(settings.get("Shadows"), 1) << "saved all the same";
    menu->setNavigator(navigator.get());
    EXPECT_EQ(shadowLevel(), 1);
    EXPECT_EQ(shadows->getMaxCascades(), 6u);
    EXPECT_TRUE(checked(HV::CommandShadowsOff + 1));
}

TEST_F(SavedSettingsTest, ARenderSwitchKeepsItsPartnerOpposite)
{
    ZUtils::CSymbolManager symbols;
    const uint32_t partner = symbols->intern((std::string(symbols->name(HV::SwitchFreezeOcean)) + "-off").c_str());
    setSwitch(partner, "partner", true);
    auto menu = start();
    clickItem(*menu, HV::PageGraphicsSettings, HV::SwitchAtmosphere);
    EXPECT_FALSE(variable(HV::SwitchAtmosphere)) << "no partner: only its own switch";
    EXPECT_FALSE(checked(HV::SwitchAtmosphere));
    menu->runMenuCommand(HV::SwitchFreezeOcean, nullptr, nullptr);
    EXPECT_TRUE(variable(HV::SwitchFreezeOcean));
    EXPECT_FALSE(variable(partner));
    menu->runMenuCommand(HV::SwitchFreezeOcean, nullptr, nullptr);
    EXPECT_FALSE(variable(HV::SwitchFreezeOcean));
    EXPECT_TRUE(variable(partner));
}

TEST_F(SavedSettingsTest, AttractModeProportionsAndShowcase)
{
    MenuTest::AttractSelectorDouble& selector = MenuTest::attractSelector();
    selector.showcase = false;
    selector.earth = 0.4f;
    selector.solarSystem = 0.3f;
    auto menu = start();
    Ptr<HV::UIControl> control;
    Ptr<HV::UITriangularSlider> slider;
    ASSERT_EQ(root->findControl(HV::CommandAttractProportions, control.put()), ZUtils::kSuccess);
    ASSERT_EQ(slider.query(control.get()), ZUtils::kSuccess);
    float earth = 0.0f, solarSystem = 0.0f;
    slider->getWeights(&earth, &solarSystem);
    EXPECT_FLOAT_EQ(earth, 0.4f);
    EXPECT_FLOAT_EQ(solarSystem, 0.3f);
    slider->setWeights(0.1f, 0.6f);
    EXPECT_FLOAT_EQ(selector.earth, 0.1f) << "the slider's change reaches the selector";
    EXPECT_FLOAT_EQ(selector.solarSystem, 0.6f);

    clickItem(*menu, HV::PageAttractModeSettings, HV::CommandShowcaseMode);
    EXPECT_TRUE(selector.showcase);
    EXPECT_TRUE(checked(HV::CommandShowcaseMode));
    clickItem(*menu, HV::PageAttractModeSettings, HV::CommandShowcaseMode);
    EXPECT_FALSE(selector.showcase);
    EXPECT_FALSE(checked(HV::CommandShowcaseMode));
}

} // namespace
