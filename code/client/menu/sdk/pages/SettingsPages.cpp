// The settings pages' controls: Settings, Video Settings with a choice per display
// mode, Attract Mode Settings with the proportions slider, Graphics Settings with the
// rows of choices.
#include <string>

#include "SettingsPages.h"
#include "hui/Layouts.h"
#include "menu/MenuSymbols.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UITriangularSlider.h"

namespace HV {

// Each page is built only when makePage returns a panel, so one failed page does not stop the
// others. Links to other pages are made as Push buttons, while the items whose check marks the
// refresh methods set are made as RemoteDriven.
void SettingsPages::build()
{
    constexpr int32_t kPush = UIButton::Push;
    constexpr int32_t kRemote = UIButton::RemoteDriven;

    if (ZUtils::Ptr<UIPanel> settings = mMenu.makePage(PageSettings, "< Settings", PageMainMenu)) {
        for (uint32_t symbol : {PageVideoSettings, PageAttractModeSettings, PageGraphicsSettings})
            mMenu.addButton(settings.get(), symbol, kPush);
        if (mMenu.developerMode)
            mMenu.addButton(settings.get(), PageDeveloperSettings, kPush);
    }
    if (ZUtils::Ptr<UIPanel> video = mMenu.makePage(PageVideoSettings, "< Video Settings", PageSettings)) {
        // Without a resolution manager the count is 0 and the page is made with no choices.
        const uint32_t count = mMenu.resolutions ? mMenu.resolutions->getModeCount() : 0;
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t symbol = resolutionSymbol(i);
            ModeSize mode;
            // A mode whose size cannot be read still gets a command and a button, with an empty
            // label, so the symbol of index i goes on standing for mode i. A mode of 1280 by 720
            // is labelled "1280 x 720".
            const std::string label = ZUtils::succeeded(mMenu.resolutions->getMode(int32_t(i), &mode))
                                          ? std::to_string(mode.width) + " x " + std::to_string(mode.height)
                                          : std::string();
            // The label goes in with the command, since addButton below is given the symbol alone.
            mMenu.addCommand(label.c_str(), symbol, this, &SettingsPages::resolutionCommand);
            mMenu.addButton(video.get(), symbol, kRemote);
        }
    }
    if (ZUtils::Ptr<UIPanel> attract =
            mMenu.makePage(PageAttractModeSettings, "< Attract Mode Settings", PageSettings)) {
        ZUtils::Ptr<UITriangularSlider> slider =
            mMenu.makeControl<UITriangularSlider>(kUITriangularSliderClass, attract.get());
        if (slider) {
            // The slider does not go through addButton, so its command and its action attribute
            // are set here by hand, both to the same symbol.
            slider->setCommand(CommandAttractProportions);
            setUIUInt(slider.get(), UIAttrAction, CommandAttractProportions);
            slider->setLabels("Earth", "Solar System", "World of Dinosaurs");
            // Value changes go to the menu's own click handler, the object that mMenu.clicks()
            // returns.
            slider->addEventHandler(UIEventValueChanged, mMenu.clicks());
        }
        mMenu.addButton(attract.get(), CommandShowcaseMode, kRemote);
    }
}

void SettingsPages::buildGraphics()
{
    using Size = ZMath::Vec2<float>;
    constexpr int32_t kRemote = UIButton::RemoteDriven;

    if (ZUtils::Ptr<UIPanel> graphics =
            mMenu.makePage(PageGraphicsSettings, "< Graphics Settings", PageSettings, false, Size(400, 400))) {
        UIControlContainer* page = graphics.get();
        mMenu.addLabel(page, "Supersampling");
        // The two middle choices are written as offsets from the first symbol, so the symbols must
        // stay consecutive and in the order of the row. The shadow and HDR rows below rely on the
        // same numbering.
        mMenu.addChoices(page, {CommandSupersamplingHalf, CommandSupersamplingHalf + 1, CommandSupersamplingHalf + 2,
                                CommandSupersampling3x3});
        mMenu.addSpacer(page);
        mMenu.addLabel(page, "Landscape Detail");
        mMenu.addChoices(page, {CommandLandscapeLow, CommandLandscapeMedium, CommandLandscapeHigh});
        mMenu.addSpacer(page);
        mMenu.addLabel(page, "Landscape Tessellation");
        mMenu.addChoices(page, {CommandTessellationLow, CommandTessellationHigh});
        mMenu.addSpacer(page);
        mMenu.addLabel(page, "Shadow Quality");
        mMenu.addChoices(page, {CommandShadowsOff, CommandShadowsOff + 1, CommandShadowsOff + 2, CommandShadowsHigh});
        mMenu.addSpacer(page);
        mMenu.addLabel(page, "HDR Quality");
        mMenu.addChoices(page, {CommandHdrOff, CommandHdrOff + 1, CommandHdrOff + 2, CommandHdrHigh});
        mMenu.addSpacer(page);
        // The atmosphere is a single switch, so it is one button without a caption rather than a
        // row of choices.
        mMenu.addButton(page, SwitchAtmosphere, kRemote);
        mMenu.addSpacer(page);
        mMenu.addLabel(page, "Star Quality");
        mMenu.addChoices(page, {CommandStarsOff, CommandStarsLow, CommandStarsHigh});
    }
}

} // namespace HV
