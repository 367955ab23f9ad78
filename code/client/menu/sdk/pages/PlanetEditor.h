// The planet editor window of the navigator's current planet: its height detail,
// atmosphere, ocean, fractal height, gas giant and clouds sections, each shown when the
// planet has the feature, each value stepped by its "-" and "+" commands within its
// bounds; and the planet's sea level.
#pragma once

#include <stdint.h>

#include <initializer_list>
#include <vector>

#include "EditorRows.h"
#include "MenuContext.h"
#include "clouds/CloudRenderer.h"
#include "jovian/Jovian.h"
#include "planet/Atmosphere.h"
#include "planet/OceanRenderer.h"

namespace HV {

class PlanetEditor {
public:
    explicit PlanetEditor(MenuContext& menu);

    void build();
    // Shows the editor for the clickable's planet: its title names the clickable, each
    // section shows when the planet has its feature. Without a clickable or a planet the
    // window is hidden.
    void openPlanetEditor(Clickable* clickable);
    // The ocean that the object panel's "Render ocean" switch and the ocean section edit.
    void editOcean(Planet* planet, OceanRenderer* ocean);

    UIWindow* window() const { return mWindow.get(); }
    UIPanel* heightSection() const { return mHeightSection.get(); }
    UIPanel* fractalSection() const { return mFractalSection.get(); }
    UIPanel* oceanSection() const { return mOceanSection.get(); }
    UILabel* seaLevelLabel() const { return mSeaLevelLabel.get(); }
    UIButton* heightDetailSwitch() const { return mHeightDetailSwitch.get(); }
    // The value labels of the height detail and fractal sections, in the order of their rows.
    const std::vector<ZUtils::Ptr<UILabel>>& heightLabels() const { return mHeightLabels; }
    const std::vector<ZUtils::Ptr<UILabel>>& fractalLabels() const { return mFractalLabels; }
    UIPanel* heightControls() const { return mHeightControls.get(); }
    UIPanel* atmosphereSection() const { return mAtmosphereSection.get(); }
    UIPanel* atmosphereControls() const { return mAtmosphereControls.get(); }
    UIButton* atmosphereSwitch() const { return mAtmosphereSwitch.get(); }
    // Mie scattering, Mie phase, Rayleigh scattering, red, green, blue, size scale, sun
    // illumination, falloff.
    const std::vector<ZUtils::Ptr<UILabel>>& atmosphereLabels() const { return mAtmosphereLabels; }
    UIPanel* oceanControls() const { return mOceanControls.get(); }
    UIButton* oceanSwitch() const { return mOceanSwitch.get(); }
    // Deep red, green, blue, shallow red, green, blue, opacity, wave amplitude, wave
    // amplitude distribution, wave length.
    const std::vector<ZUtils::Ptr<UILabel>>& oceanLabels() const { return mOceanLabels; }
    UIPanel* jovianSection() const { return mJovianSection.get(); }
    // Noise frequency, amplitude, speed, octaves.
    const std::vector<ZUtils::Ptr<UILabel>>& jovianLabels() const { return mJovianLabels; }
    UIPanel* cloudsSection() const { return mCloudsSection.get(); }
    // Height, depth, noise minimum, frequency, amplitude, speed, octaves, red, green, blue.
    const std::vector<ZUtils::Ptr<UILabel>>& cloudsLabels() const { return mCloudsLabels; }

private:
    // A button of the editor with its own text in place of its command's label.
    struct EditorButton {
        uint32_t symbol;
        const char* text;
    };
    // A hidden section panel: spacer, heading, spacer, the section's switch (when its
    // symbol is not 0), then the adjuster rows and the buttons in a control panel; their
    // value labels are appended to `labels`. The switch button and the control panel
    // are returned through `switchButton` and `controlPanel`.
    ZUtils::Ptr<UIPanel> addSection(const char* heading, EditorButton sectionSwitch,
                                    std::initializer_list<EditorRows::AdjusterRow> rows,
                                    std::initializer_list<EditorButton> buttons,
                                    std::vector<ZUtils::Ptr<UILabel>>& labels,
                                    ZUtils::Ptr<UIButton>* switchButton = nullptr,
                                    ZUtils::Ptr<UIPanel>* controlPanel = nullptr);
    // The ocean section: its switch, then in its control panel the sea level and the
    // ocean's adjuster rows.
    void buildOceanSection();
    // "Edit Planet": the editor for the navigator's current clickable.
    ZUtils::Result editPlanetCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The height detail switch, and the rebuild and seed buttons.
    ZUtils::Result heightDetailSwitchCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result rebuildPlanetCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result rebuildFractalCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result regenerateSeedCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result fractalCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result heightDetailCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result atmosphereSwitchCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result atmosphereCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The ocean switch of the editor and of the object panel, and the ocean's adjusters.
    ZUtils::Result oceanSwitchCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result oceanCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result jovianCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The clouds' adjusters and the rebuild of their base maps.
    ZUtils::Result cloudsCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result rebuildCloudMapsCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The sea level of the navigator's current planet: its default, a metre or a
    // hundredth of the displacement span up or down.
    ZUtils::Result seaLevelCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // Writes the edited planet's values into the sections' labels; a switched section
    // shows its values only while its feature is on.
    void refreshLabels();
    // The ocean's, the gas giant's and the clouds' values in their labels, the ocean's
    // switch and sea level.
    void refreshLayerLabels();
    // The sea level readout: the level's distance in metres from the default level.
    void showSeaLevel(float metres);

    MenuContext& mMenu;
    ZUtils::Ptr<UIWindow> mWindow;
    ZUtils::Ptr<UIPanel> mHeightSection;
    ZUtils::Ptr<UIPanel> mFractalSection;
    ZUtils::Ptr<UIPanel> mOceanSection;
    ZUtils::Ptr<UIButton> mHeightDetailSwitch;
    std::vector<ZUtils::Ptr<UILabel>> mHeightLabels;
    std::vector<ZUtils::Ptr<UILabel>> mFractalLabels;
    ZUtils::Ptr<UIPanel> mHeightControls;
    ZUtils::Ptr<UIPanel> mAtmosphereSection;
    ZUtils::Ptr<UIPanel> mAtmosphereControls;
    ZUtils::Ptr<UIButton> mAtmosphereSwitch;
    std::vector<ZUtils::Ptr<UILabel>> mAtmosphereLabels;
    ZUtils::Ptr<UIPanel> mOceanControls;
    ZUtils::Ptr<UIButton> mOceanSwitch;
    std::vector<ZUtils::Ptr<UILabel>> mOceanLabels;
    ZUtils::Ptr<UILabel> mSeaLevelLabel;
    ZUtils::Ptr<UIPanel> mJovianSection;
    std::vector<ZUtils::Ptr<UILabel>> mJovianLabels;
    ZUtils::Ptr<UIPanel> mCloudsSection;
    std::vector<ZUtils::Ptr<UILabel>> mCloudsLabels;
    ZUtils::Ptr<Planet> mEditedPlanet;
    ZUtils::Ptr<Atmosphere> mEditedAtmosphere;
    ZUtils::Ptr<OceanRenderer> mEditedOcean;
    ZUtils::Ptr<Jovian> mEditedJovian;
    ZUtils::Ptr<CloudRenderer> mEditedClouds;
};

} // namespace HV
