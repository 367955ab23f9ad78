// The settings pages: Settings, Video Settings with a choice per display mode, Attract
// Mode Settings with the proportions slider, Graphics Settings with the rows of
// choices, and the Developer Settings page in developer mode.
#include <string>

#include "HalvoranUIImpl.h"
#include "hui/Layouts.h"
#include "menu/MenuSymbols.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UITriangularSlider.h"

namespace HV {

// Each page is built only if makePage succeeds, so one that fails doesn't hold up the others. The
// resolution object must already be in place, because the display modes are read just once here.
void HalvoranUIImpl::buildSettingsPages()
{
    constexpr int32_t kPush = UIButton::Push;
    constexpr int32_t kRemote = UIButton::RemoteDriven;

    if (ZUtils::Ptr<UIPanel> settings = makePage(PageSettings, "< Settings", PageMainMenu)) {
        // A page's symbol does double duty: it names the page in makePage and is the command of
        // the button that leads to it.
        for (uint32_t symbol : {PageVideoSettings, PageAttractModeSettings, PageGraphicsSettings})
            addButton(settings.get(), symbol, kPush);
        if (mDeveloperMode)
            addButton(settings.get(), PageDeveloperSettings, kPush);
    }
    if (ZUtils::Ptr<UIPanel> video = makePage(PageVideoSettings, "< Video Settings", PageSettings)) {
        const uint32_t count = mResolutions ? mResolutions->getModeCount() : 0;
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t symbol = resolutionSymbol(i);
            ModeSize mode;
            // A mode that can't be read gets an empty label but still has its command and button,
            // so index and symbol stay matched for the modes after it.
            const std::string label = ZUtils::succeeded(mResolutions->getMode(int32_t(i), &mode))
                                          ? std::to_string(mode.width) + " x " + std::to_string(mode.height)
                                          : std::string();
            // Registered here because the number of commands depends on the display's mode count.
            addMenuCommand(label.c_str(), symbol, &HalvoranUIImpl::resolutionCommand);
            addButton(video.get(), symbol, kRemote);
        }
    }
    if (ZUtils::Ptr<UIPanel> attract = makePage(PageAttractModeSettings, "< Attract Mode Settings", PageSettings)) {
        ZUtils::Ptr<UITriangularSlider> slider =
            makeControl<UITriangularSlider>(kUITriangularSliderClass, attract.get());
        if (slider) {
            // refreshAttractMarks finds the slider by this symbol, and attractProportionsCommand
            // expects the slider as the clicked control.
            slider->setCommand(CommandAttractProportions);
            setUIUInt(slider.get(), UIAttrAction, CommandAttractProportions);
            // The first two labels match the order of the weights that attractProportionsCommand
            // reads: Earth, then Solar System.
            slider->setLabels("Earth", "Solar System", "World of Dinosaurs");
            slider->addEventHandler(UIEventValueChanged, this);
        }
        addButton(attract.get(), CommandShowcaseMode, kRemote);
    }
}

void HalvoranUIImpl::buildGraphicsPages()
{
    using Size = ZMath::Vec2<float>;
    constexpr int32_t kRemote = UIButton::RemoteDriven;

    if (ZUtils::Ptr<UIPanel> graphics =
            makePage(PageGraphicsSettings, "< Graphics Settings", PageSettings, false, Size(400, 400))) {
        UIControlContainer* page = graphics.get();
        addLabel(page, "Supersampling");
        // The middle choices are written as offsets, so the four symbols must be consecutive with
        // CommandSupersampling3x3 at offset 3. Shadows and HDR below follow the same rule.
        addChoices(page, {CommandSupersamplingHalf, CommandSupersamplingHalf + 1, CommandSupersamplingHalf + 2,
                          CommandSupersampling3x3});
        makeControl<UIControl>(kUISpacerClass, page);
        addLabel(page, "Landscape Detail");
        addChoices(page, {CommandLandscapeLow, CommandLandscapeMedium, CommandLandscapeHigh});
        makeControl<UIControl>(kUISpacerClass, page);
        addLabel(page, "Landscape Tessellation");
        addChoices(page, {CommandTessellationLow, CommandTessellationHigh});
        makeControl<UIControl>(kUISpacerClass, page);
        addLabel(page, "Shadow Quality");
        addChoices(page, {CommandShadowsOff, CommandShadowsOff + 1, CommandShadowsOff + 2, CommandShadowsHigh});
        makeControl<UIControl>(kUISpacerClass, page);
        addLabel(page, "HDR Quality");
        addChoices(page, {CommandHdrOff, CommandHdrOff + 1, CommandHdrOff + 2, CommandHdrHigh});
        makeControl<UIControl>(kUISpacerClass, page);
        // A single on and off button instead of a row of choices. applySettings restores the saved
        // atmosphere only when it finds this item, so removing the button would also stop the
        // saved value from being applied.
        addButton(page, SwitchAtmosphere, kRemote);
        makeControl<UIControl>(kUISpacerClass, page);
        addLabel(page, "Star Quality");
        addChoices(page, {CommandStarsOff, CommandStarsLow, CommandStarsHigh});
    }
    // Outside the block above, so the developer page is built even if the graphics page could not
    // be made.
    if (mDeveloperMode)
        buildDeveloperPage();
}

} // namespace HV
