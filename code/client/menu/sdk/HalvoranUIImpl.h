// The menu system object: the command table that every menu button's action symbol is
// looked up in, the navigation pages built under the UI manager's root container, the
// page table that opens one page at a time, and the menu panel's fade.
#pragma once

#include <stdint.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "DataNoticeDisplay.h"
#include "FadeValue.h"
#include "clouds/CloudRenderer.h"
#include "jovian/Jovian.h"
#include "misc/AppServices.h"
#include "planet/Atmosphere.h"
#include "planet/Navigator.h"
#include "planet/OceanRenderer.h"
#include "planet/PlanetManager.h"
#include "planet/Star.h"
#include "uihelp/HalvoranUI.h"
#include "uihelp/UIButton.h"
#include "uihelp/UIImage.h"
#include "uihelp/UILabel.h"
#include "uihelp/UIManager.h"
#include "uihelp/UIPanel.h"
#include "zaccount/InfospaceSecurity.h"
#include "zmessage/TickBroadcaster.h"
#include "zshellext/EventSource.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZRender {
class ShaderProfile;
}

namespace HV {

class HalvoranUIImpl;

// Where every navigation page and the logo icon stand (before a wide display's offset).
inline constexpr ZMath::Vec2<float> kPagePosition(100.0f, 20.0f);
inline constexpr ZMath::Vec2<float> kLogoIconPosition(10.0f, 10.0f);

// A command: its label (the text of the buttons made for it) and the handler a click
// runs; a command without handler does nothing.
struct MenuCommand {
    using Handler = ZUtils::Result (HalvoranUIImpl::*)(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    std::string label;
    Handler handler = nullptr;
};

class HalvoranUIImpl final : public ZUtils::Implement<HalvoranUI, ZShellExt::EventHandler, ResolutionChangeListener,
                                                      ZMessage::TickListener, InfospaceSecurityListener> {
public:
    HalvoranUIImpl();
    ~HalvoranUIImpl() override;

    // HalvoranUI
    void setNavigator(Navigator* navigator) override;
    ZUtils::Result getNavigator(Navigator** out) override;
    ZUtils::Result targetChanged(Clickable* clickable) override;
    void toggleHelp() override;
    void addDocumentary(int32_t index) override;
    void removeDocumentary(int32_t index) override;
    ZUtils::Result showMenu() override;
    void hideMenu() override;
    bool isMenuVisible() override;

    // ZShellExt::EventHandler: a click on the root's background, or on a control with
    // an action symbol.
    ZUtils::Result handleEvent(ZUtils::Unknown* source, ZShellExt::Event* event) override;
    // ResolutionChangeListener: moves the pages aside on a wide display.
    void resolutionChanged(const ModeSize& mode) override;
    // ZMessage::TickListener: the menu panel's fade and a pending relayout.
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;
    // InfospaceSecurityListener: the blocker, the sign-in windows and the offline label
    // follow the account's state; a further failure while offline is added to the
    // offline label.
    ZUtils::Result securityChanged(uint32_t state, uint32_t code) override;
    ZUtils::Result securityNotice(uint32_t code, uint32_t reserved) override;

    void addMenuCommand(const char* label, uint32_t symbol, MenuCommand::Handler handler);
    bool removeMenuCommand(uint32_t symbol);
    void runMenuCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The logo icon opens the main menu when active; inactive, its action is 0.
    void setLogoIconActive(bool active);
    UIControl* logoIcon() const { return mLogoIcon.get(); }
    // Opens the page of the symbol when it is hidden and closes every other page of the
    // page table; the symbol of the open page, or 0, closes them all.
    void togglePage(uint32_t symbol);

    // The account display's controls (null where one could not be made).
    UIImage* blocker() const { return mBlocker.get(); }
    UIImage* footer() const { return mFooter.get(); }
    UILabel* offlineLabel() const { return mOfflineLabel.get(); }
    UIPanel* signInWindow() const { return mSignInWindow.get(); }
    UILabel* menuHint() const { return mMenuHint.get(); }
    UILabel* helpHint() const { return mHelpHint.get(); }
    UILabel* realDateLabel() const { return mRealDateLabel.get(); }
    UILabel* simulatedDateLabel() const { return mSimulatedDateLabel.get(); }
    UIPanel* splashPanel() const { return mSplashPanel.get(); }
    UIImage* topographyKey() const { return mTopographyKey.get(); }
    UIPanel* objectPanel() const { return mObjectPanel.get(); }
    UIPanel* signInErrorWindow() const { return mSignInErrorWindow.get(); }
    // The notice of data that could not be fetched (null without a root).
    DataNoticeDisplay* dataNotice() const { return mDataNotice.get(); }
    UILabel* userNameField() const { return mUserNameField.get(); }
    UILabel* passwordField() const { return mPasswordField.get(); }
    UILabel* signInMessage() const { return mSignInMessage.get(); }

    const std::vector<ZUtils::Ptr<UILabel>>& timeReadouts() const { return mTimeReadouts; }
    // The navigation pages in creation order (the object panel is not one of them).
    const std::vector<ZUtils::Ptr<UIPanel>>& pages() const { return mPages; }
    const std::map<uint32_t, MenuCommand>& commands() const { return mCommands; }
    // The page symbols of the page table, in its order: 16 rows, 17 in developer mode.
    std::vector<uint32_t> pageTable() const;
    bool developerMode() const { return mDeveloperMode; }
    // Applies the saved settings to the engine and sets the settings' check marks.
    void applySettings();
    // Applies the landscape detail preset of the symbol (Low, Medium or High) to the
    // planet manager, saves its number when `save` and it differs from the saved one,
    // and checks the item of the preset in force.
    void setLandscapeDetail(uint32_t symbol, bool save);

    // Shows the planet editor for the clickable's planet: its title names the clickable,
    // the fractal section shows when the planet uses fractal height. Without a clickable
    // or a planet the window is hidden.
    void openPlanetEditor(Clickable* clickable);
    UIWindow* planetEditor() const { return mPlanetEditor.get(); }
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
    const std::vector<ZUtils::Ptr<UILabel>>& atmosphereLabels() const { return mAtmosphereLabels; }
    UIPanel* oceanControls() const { return mOceanControls.get(); }
    UIButton* oceanSwitch() const { return mOceanSwitch.get(); }
    UIButton* renderOceanItem() const { return mRenderOceanItem.get(); }
    // Deep red, green, blue, shallow red, green, blue, opacity, wave amplitude, wave
    // amplitude distribution, wave length.
    const std::vector<ZUtils::Ptr<UILabel>>& oceanLabels() const { return mOceanLabels; }
    UIPanel* jovianSection() const { return mJovianSection.get(); }
    // Noise frequency, amplitude, speed, octaves.
    const std::vector<ZUtils::Ptr<UILabel>>& jovianLabels() const { return mJovianLabels; }
    UIPanel* cloudsSection() const { return mCloudsSection.get(); }
    // Height, depth, noise minimum, frequency, amplitude, speed, octaves, red, green, blue.
    const std::vector<ZUtils::Ptr<UILabel>>& cloudsLabels() const { return mCloudsLabels; }
    // Shows the star editor for the clickable's star while the window is shown; without
    // a clickable or a star the window is hidden.
    void openStarEditor(Clickable* clickable);
    UIWindow* starEditor() const { return mStarEditor.get(); }
    const std::vector<ZUtils::Ptr<UILabel>>& starLabels() const { return mStarLabels; }

    // Composes the report for an account service's result code and keeps it: the text
    // stays valid until the next composition.
    const char* errorText(uint32_t code);

    // Fills the object panel for the clickable: its name and description, the rows its
    // body offers (planet or star), the topographic view toggle and the documentaries
    // about it. Without a clickable the panel is hidden; a hidden panel is not filled.
    void openObjectPanel(Clickable* clickable);
    // The topography key follows the topographic view of the navigator's current planet.
    void updatePlanetState();
    // The start-up splash: shown after 30 ticks of a target planet still being built,
    // its dots growing every 30 ticks, hidden once the planet is built.
    void updateSplash(Clickable* target);
    UILabel* splashLabel() const { return mSplashLabel.get(); }
    UILabel* objectTitle() const { return mObjectTitle.get(); }
    UILabel* objectDescription() const { return mObjectDescription.get(); }
    UIButton* topographyToggle() const { return mTopographyToggle.get(); }
    UILabel* documentaryHeading() const { return mDocumentaryHeading.get(); }
    UIControlContainer* documentaryList() const { return mDocumentaryList.get(); }
    UIPanel* documentaryPage() const { return mDocumentaryPage.get(); }

private:
    // The handlers of the command table.
    ZUtils::Result openPageCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result exitCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result runModeCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result landscapeDetailCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The sign-in window's "Sign In" (the password emptied, the account's state asked
    // again) and "Clear" (both fields emptied).
    ZUtils::Result signInCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result clearSignInCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The time page: a step of a calendar part or of the speed up or down; a speed, or
    // the current time.
    ZUtils::Result timeCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result timeSpeedCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The developer page: a planet manager switch flipped, the two detail noise
    // displays, a level-of-detail slider moved.
    ZUtils::Result planetSwitchCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result detailNoiseCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result lodSliderCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // A height scale of the object panel for the navigator's current planet.
    ZUtils::Result heightScaleCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result tessellationCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result filterCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result frameRateCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result shadowCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result hdrCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The star field's batch level of "Off", "Low" or "High".
    ZUtils::Result starsCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result renderSwitchCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result supersamplingCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result attractProportionsCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result showcaseCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result resolutionCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The planet editor's height detail switch, and its rebuild and seed buttons.
    ZUtils::Result heightDetailSwitchCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result rebuildPlanetCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result rebuildFractalCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result regenerateSeedCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result editPlanetCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result fractalCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result heightDetailCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The planet editor's atmosphere switch and adjusters.
    ZUtils::Result atmosphereSwitchCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result atmosphereCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The ocean switch of the planet editor and of the object panel, and the ocean's
    // adjusters.
    ZUtils::Result oceanSwitchCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result oceanCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The gas giant's adjusters.
    ZUtils::Result jovianCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The clouds' adjusters and the rebuild of their base maps.
    ZUtils::Result cloudsCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result rebuildCloudMapsCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // "Edit Star": the star editor for the navigator's current clickable; its adjusters.
    ZUtils::Result editStarCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result starCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // A documentary's item: the navigator plays it and every page closes.
    ZUtils::Result documentaryCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The object panel's topographic view toggle of a planet: its display mode flipped.
    ZUtils::Result topographyCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The sea level of the navigator's current planet: its default, a metre or a
    // hundredth of the displacement span up or down.
    ZUtils::Result seaLevelCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);

    // Fills the command table with the main menu's commands.
    void registerMenuCommands();

    // Builds the navigation pages under the root container.
    void buildPages();
    // The Settings, Video Settings and Attract Mode Settings pages.
    void buildSettingsPages();
    // The Graphics Settings page, and the Developer Settings page in developer mode.
    void buildGraphicsPages();
    // The Developer Settings page, and a slider row's slider with its range and notches.
    void buildDeveloperPage();
    void addSlider(UIControlContainer* container, uint32_t symbol, float minimum, float maximum, float step,
                   float snap);
    // The developer page's readouts, sliders and switch labels from the planet manager.
    void refreshDeveloperReadouts();
    // The object panel, hidden beside the page position.
    void buildObjectPanel();
    // View, Documentary, Time, Help, Dinosaurs, About, the "What's" pages and Credits.
    void buildInformationPages();
    void buildCredits();
    // A row of a caption, a value label (returned), a "-" and a "+" button; the row is
    // `width` wide when that is not 0.
    ZUtils::Ptr<UILabel> addTimeRow(UIControlContainer* container, const char* caption, uint32_t minus, uint32_t plus,
                                    float width);
    // Writes the simulated date and speed into the time page's readouts while it shows.
    void refreshTimeReadouts();
    // The real date in its label; the simulated date above it only when it differs,
    // the real date then dimmer.
    void refreshDateLabels();
    // The date labels at the bottom right of the screen laid out last, as large as their
    // texts have made them (a date wider than its label wraps onto a second line).
    void placeDateLabels();
    // Lays the screen out again when the draw device's back buffer is not of the size
    // laid out last: the window is not always of a display mode the resolution manager
    // selected (it may select none).
    void followScreenSize();
    // The controls under the pages, for a screen of that size: the footer, the hints, the
    // date labels, the blocker, the offline label, the splash panel, the menu panel and
    // the topography key.
    void buildOverlays(ZMath::Vec2<float> screen);
    // The sign-in window and the sign-in error window, over the pages.
    void buildSignInWindows();
    // A hidden panel of the symbol in the root, laid out vertically by `layout`.
    ZUtils::Ptr<UIPanel> makeSignInPanel(uint32_t symbol, UILayout* layout);
    // A label row, and a row of choices: remote-driven buttons side by side in a group.
    ZUtils::Ptr<UILabel> addLabel(UIControlContainer* container, const char* text);
    ZUtils::Ptr<UIControlContainer> addChoices(UIControlContainer* container, std::initializer_list<uint32_t> symbols);
    // The planet editor window with its height detail and fractal height sections.
    void buildPlanetEditor();
    // A hidden section panel of the planet editor: spacer, heading, spacer, then the
    // adjuster rows in a control panel; their value labels are appended to `labels`.
    struct AdjusterRow {
        const char* caption;
        uint32_t minus, plus;
        // A colour: red's symbols, green's and blue's two and four further on.
        bool colour = false;
    };
    // A button of the editor with its own text in place of its command's label.
    struct EditorButton {
        uint32_t symbol;
        const char* text;
    };
    // The section's switch (when its symbol is not 0) follows the heading; the buttons
    // follow the adjuster rows in the control panel. The switch button and the control
    // panel are returned through `switchButton` and `controlPanel`.
    ZUtils::Ptr<UIPanel> addEditorSection(const char* heading, EditorButton sectionSwitch,
                                          std::initializer_list<AdjusterRow> rows,
                                          std::initializer_list<EditorButton> buttons,
                                          std::vector<ZUtils::Ptr<UILabel>>& labels,
                                          ZUtils::Ptr<UIButton>* switchButton = nullptr,
                                          ZUtils::Ptr<UIPanel>* controlPanel = nullptr);
    // A row of a caption, a "-" button, a value label and a "+" button; the label.
    ZUtils::Ptr<UILabel> addAdjusterRow(UIControlContainer* container, const char* caption, uint32_t minus,
                                        uint32_t plus);
    // A row of a caption and, for red, green and blue, a "-" button, a value label
    // (appended to `labels`) and a "+" button.
    void addColourAdjusterRow(UIControlContainer* container, const char* caption, uint32_t redMinus, uint32_t redPlus,
                              std::vector<ZUtils::Ptr<UILabel>>& labels);
    // The star editor window with its four adjuster rows.
    void buildStarEditor();
    // Writes the edited planet's values into the sections' labels; a switched section
    // shows its values only while its feature is on.
    void refreshEditorLabels();
    // The ocean section: its switch, then in its control panel the sea level and the
    // ocean's adjuster rows.
    void buildOceanSection();
    // The ocean's, the gas giant's and the clouds' values in their labels, the ocean's
    // switch and sea level.
    void refreshLayerLabels();
    // The planet's first global renderer of the interface; null when it has none.
    template <class R>
    static ZUtils::Ptr<R> globalRenderer(Planet* planet);
    // Writes the edited star's values into the star editor's labels.
    void refreshStarLabels();
    // The check marks of the settings, each set from the engine's state: a landscape
    // detail item when the planet manager holds its preset exactly.
    void refreshLandscapeMarks();
    void refreshTessellationMarks();
    void refreshFilterMarks();
    void refreshFrameRateMarks();
    void refreshShadowMarks();
    void refreshHdrMarks();
    void refreshStarMarks();
    void refreshResolutionMarks();
    // The proportions slider and the showcase item, from the attract shot selector.
    void refreshAttractMarks();
    // Shadows off (0), or on at level 1 to 3, on the planet manager's shadow sets.
    void applyShadowLevel(uint32_t level);
    // The button of the root whose command symbol that is; null when there is none.
    ZUtils::Ptr<UIButton> findItem(uint32_t symbol);
    void setMark(uint32_t symbol, bool checked);
    // The saved value of the key; the fallback, then saved, when it is missing.
    int32_t savedSetting(const char* key, int32_t fallback);
    // Saves the value when the key is saved already with another value.
    void saveIfStoredDiffers(const char* key, int32_t value);
    // The render switches: the main shader profile's variables, or with `dataCreators`
    // those of the data creators' profile; null when the render helper has none.
    ZUtils::Ptr<ZRender::ShaderProfile> switchSet(bool dataCreators);
    // The symbol of the name "Resolution%d" of the display mode's index.
    static uint32_t resolutionSymbol(uint32_t index);
    // The symbol of the name made of the prefix and the decimal index; made when
    // `create`, else 0 when the name has no symbol yet.
    static uint32_t indexedSymbol(const char* prefix, uint32_t index, bool create);
    // A right click: the object panel opened beside the pointer for the navigator's
    // current clickable, when it has one.
    void openObjectPanelAtPointer(ZShellExt::Event* event);
    // The marker label commands, registered once; kFailure (and a fresh start next
    // time) when a point of the navigator's list has no clickable.
    ZUtils::Result registerMarkerLabels();
    // A marker panel with its label button in the container for each marker; kFailure
    // without a navigator.
    ZUtils::Result buildMarkerLabels(UIControlContainer* container);
    // A marker label clicked: the object panel beside the label for the right button or
    // for the clickable the camera is at, else a flight to the clickable.
    ZUtils::Result markerLabelCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The planet that the clickable marks; null when it marks none.
    static ZUtils::Ptr<Planet> planetOf(Clickable* clickable);
    // The planet of the navigator's current clickable; null when there is none.
    ZUtils::Ptr<Planet> currentPlanet();
    // The toggle and the key shown for a planet with height, checked and shown while its
    // topographic view is on; both hidden for none.
    void refreshTopographyToggle(Planet* planet);
    // The sea level readout: the level's distance in metres from the default level.
    void showSeaLevel(float metres);
    // Hides the sign-in window and empties its password field.
    void hideSignInWindow();
    // Lists a control made directly in the root, to take it off the root at the end.
    void keepOverlay(UIControl* control);
    // A hidden navigation page at the page position, with its back button and a spacer.
    ZUtils::Ptr<UIPanel> makePage(uint32_t symbol, const char* backText, uint32_t backTarget, bool grows = false,
                                  ZMath::Vec2<float> size = ZMath::Vec2<float>(0.0f, 0.0f));
    // Creates a control of the class, loads its images and adds it to the container;
    // null (and the control released) when either fails.
    template <class I>
    ZUtils::Ptr<I> makeControl(const ZUtils::UUID& classId, UIControlContainer* container);
    // A button labelled with the command's label.
    ZUtils::Ptr<UIButton> addButton(UIControlContainer* container, uint32_t symbol, int32_t style);
    void makeButton(UIButton* button, uint32_t symbol, int32_t style);
    void makeTextButton(UIButton* button, uint32_t symbol, const char* text, int32_t style);

    ZUtils::Ptr<Navigator> mNavigator;
    std::map<uint32_t, MenuCommand> mCommands;
    ZUtils::Ptr<UIManager> mManager;
    ZUtils::Ptr<UIControlContainer> mRoot;
    ZUtils::Ptr<ResolutionManager> mResolutions;
    ZUtils::Ptr<ZMessage::TickBroadcaster> mTicks;
    FadeValue mMenuFader;
    ZUtils::Ptr<UIControl> mLogoIcon;
    std::vector<ZUtils::Ptr<UIPanel>> mPages;
    // The page table's controls, looked up on first use; a row stays empty when the
    // root lacks its page.
    std::vector<ZUtils::Ptr<UIControl>> mPageRows;
    bool mPageRowsFound = false;
    bool mDeveloperMode = false;
    bool mRelayoutPending = false;
    bool mMarkersRegistered = false;
    bool mRefreshingReadouts = false;
    ZMath::Vec2<float> mPageOffset = ZMath::Vec2<float>(0.0f, 0.0f);
    // The screen size laid out last; none before the first layout.
    ZMath::Vec2<float> mScreen = ZMath::Vec2<float>(0.0f, 0.0f);
    std::string mErrorReport;
    ZUtils::Ptr<PlanetManager> mPlanets;
    ZUtils::Ptr<UIWindow> mPlanetEditor;
    ZUtils::Ptr<UIPanel> mHeightSection;
    ZUtils::Ptr<UIPanel> mFractalSection;
    ZUtils::Ptr<UIPanel> mOceanSection;
    ZUtils::Ptr<UIButton> mHeightDetailSwitch;
    std::vector<ZUtils::Ptr<UILabel>> mHeightLabels;
    std::vector<ZUtils::Ptr<UILabel>> mFractalLabels;
    ZUtils::Ptr<Planet> mEditedPlanet;
    ZUtils::Ptr<UIPanel> mHeightControls;
    ZUtils::Ptr<UIPanel> mAtmosphereSection;
    ZUtils::Ptr<UIPanel> mAtmosphereControls;
    ZUtils::Ptr<UIButton> mAtmosphereSwitch;
    // Mie scattering, Mie phase, Rayleigh scattering, red, green, blue, size scale, sun
    // illumination, falloff.
    std::vector<ZUtils::Ptr<UILabel>> mAtmosphereLabels;
    ZUtils::Ptr<Atmosphere> mEditedAtmosphere;
    ZUtils::Ptr<UIPanel> mOceanControls;
    ZUtils::Ptr<UIButton> mOceanSwitch;
    std::vector<ZUtils::Ptr<UILabel>> mOceanLabels;
    ZUtils::Ptr<OceanRenderer> mEditedOcean;
    ZUtils::Ptr<UIPanel> mJovianSection;
    std::vector<ZUtils::Ptr<UILabel>> mJovianLabels;
    ZUtils::Ptr<Jovian> mEditedJovian;
    ZUtils::Ptr<UIPanel> mCloudsSection;
    std::vector<ZUtils::Ptr<UILabel>> mCloudsLabels;
    ZUtils::Ptr<CloudRenderer> mEditedClouds;
    ZUtils::Ptr<UIWindow> mStarEditor;
    // Surface brightness, noise scale, noise speed, noise multiplier.
    std::vector<ZUtils::Ptr<UILabel>> mStarLabels;
    ZUtils::Ptr<Star> mEditedStar;
    ZUtils::Ptr<HVRegistryConfig> mSettings;
    ZUtils::Ptr<InfospaceAccount> mAccount;
    uint32_t mAccountState = 0xFFFFFFFFu;
    std::vector<ZUtils::Ptr<UIControl>> mOverlays;
    ZUtils::Ptr<UIImage> mFooter;
    ZUtils::Ptr<UIImage> mBlocker;
    ZUtils::Ptr<UILabel> mOfflineLabel;
    ZUtils::Ptr<UILabel> mMenuHint;
    ZUtils::Ptr<UILabel> mHelpHint;
    ZUtils::Ptr<UILabel> mRealDateLabel;
    ZUtils::Ptr<UILabel> mSimulatedDateLabel;
    ZUtils::Ptr<UIPanel> mSplashPanel;
    ZUtils::Ptr<UILabel> mSplashLabel;
    ZUtils::Ptr<UIImage> mTopographyKey;
    ZUtils::Ptr<UIPanel> mObjectPanel;
    ZUtils::Ptr<UILabel> mObjectTitle;
    ZUtils::Ptr<UILabel> mObjectDescription;
    ZUtils::Ptr<UIButton> mTopographyToggle;
    ZUtils::Ptr<UIControlContainer> mDocumentaryList;
    ZUtils::Ptr<UILabel> mDocumentaryHeading;
    std::vector<ZUtils::Ptr<UIButton>> mDocumentaryItems;
    ZUtils::Ptr<UIPanel> mDocumentaryPage;
    // The rows the object panel shows for a planet (the spacer and "Edit Planet") and for
    // a planet with height (the height scale caption and its choices), and for a star.
    std::vector<ZUtils::Ptr<UIControl>> mPlanetRows;
    std::vector<ZUtils::Ptr<UIControl>> mHeightScaleRows;
    ZUtils::Ptr<UIControl> mStarRow;
    ZUtils::Ptr<UIButton> mRenderOceanItem;
    // The topographic view's command of each planet shown with height, made on first use.
    struct TopographyAction {
        uint32_t symbol;
        ZUtils::Ptr<Planet> planet;
    };
    std::map<Planet*, TopographyAction> mTopographyActions;
    ZUtils::Ptr<UILabel> mSeaLevelLabel;
    // The start-up hints: seconds before they fade in, then before they fade out.
    FadeValue mHintFader;
    float mHintDelay = -1.0f;
    float mHintHold = -1.0f;
    uint32_t mSplashCounter = 0;
    // Year, month, day, hour, minute, second and simulation speed.
    std::vector<ZUtils::Ptr<UILabel>> mTimeReadouts;
    ZUtils::Ptr<UIPanel> mSignInWindow;
    ZUtils::Ptr<UILabel> mUserNameField;
    ZUtils::Ptr<UILabel> mPasswordField;
    ZUtils::Ptr<UIPanel> mSignInErrorWindow;
    ZUtils::Ptr<UILabel> mSignInMessage;
    ZUtils::Ptr<DataNoticeDisplay> mDataNotice;
};

template <class I>
ZUtils::Ptr<I> HalvoranUIImpl::makeControl(const ZUtils::UUID& classId, UIControlContainer* container)
{
    ZUtils::Ptr<I> control(classId);
    if (!control || !container || ZUtils::failed(control->loadImages()) ||
        ZUtils::failed(container->addControl(control.get())))
        return nullptr;
    return control;
}

template <class R>
ZUtils::Ptr<R> HalvoranUIImpl::globalRenderer(Planet* planet)
{
    ZUtils::Ptr<ZUtils::Unknown> found;
    ZUtils::Ptr<R> renderer;
    if (planet && ZUtils::succeeded(planet->findGlobalRenderer(R::kIID, found.put())) && found &&
        ZUtils::failed(renderer.query(found.get())))
        return nullptr;
    return renderer;
}

} // namespace HV
