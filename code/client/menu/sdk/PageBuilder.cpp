// The controls of the menu under the root: the account overlays, the logo icon, the
// navigation pages and the sign-in windows. Each page is a hidden panel at the page
// position with a left arrow, its page symbol as command symbol, a vertical layout, a
// back button naming the page and leading to its parent, a spacer, then the buttons
// that lead further.
#include "HIconImpl.h"
#include "HalvoranUIImpl.h"
#include "hui/Layouts.h"
#include "menu/MenuSymbols.h"
#include "uihelp/UIAttributeAccess.h"

namespace HV {

namespace {

// Creates the menu's controls, starting from buildPages, which reads the screen mode, builds the
// overlays and then each group of pages and windows. makeControl creates a control and adds it to
// its container; makeTextButton then gives a button its text, its action symbol and this object as
// click handler. Commands must be in mCommands before building starts, since addButton copies its
// labels from there. Pages are listed in mPages, and the editors, sign-in windows and overlays in
// mOverlays. Pages, editors and sign-in windows start at opacity 0.
const ZUtils::UUID kSpacerClass = ZUtils::UUID::literal("{8F762DB8-71C4-11DC-B7C7-A0B1C2D3E4F5}");

} // namespace

// The action symbol says what a click runs. Only a remote-driven button also gets the symbol as
// its own command, which is what setMark and findItem search by; a push button cannot be found
// that way. A null button is accepted, so callers can pass on a failed makeControl directly.
void HalvoranUIImpl::makeTextButton(UIButton* button, uint32_t symbol, const char* text, int32_t style)
{
    if (!button)
        return;
    button->setLabel(text);
    if (style == UIButton::RemoteDriven)
        button->setCommand(symbol);
    setUIUInt(button, UIAttrAction, symbol);
    button->setStyle(style);
    button->addEventHandler(UIEventPointerClicked, this);
}

// The label is read once, when the button is made, so a command added or renamed later does not
// change the button's text. The lookup also adds an entry to the table when the symbol is not
// there yet.
void HalvoranUIImpl::makeButton(UIButton* button, uint32_t symbol, int32_t style)
{
    // A symbol the table lacks gets an empty command: no text, no handler.
    const std::string label = mCommands[symbol].label;
    makeTextButton(button, symbol, label.c_str(), style);
}

// Returns null when the control could not be made; makeButton ignores null, so no check is needed
// in between.
ZUtils::Ptr<UIButton> HalvoranUIImpl::addButton(UIControlContainer* container, uint32_t symbol, int32_t style)
{
    ZUtils::Ptr<UIButton> button = makeControl<UIButton>(kUIButtonClass, container);
    makeButton(button.get(), symbol, style);
    return button;
}

// Fails only when the panel itself cannot be made. A back button or spacer that fails is left out,
// and the page is still returned and listed.
ZUtils::Ptr<UIPanel> HalvoranUIImpl::makePage(uint32_t symbol, const char* backText, uint32_t backTarget, bool grows,
                                              ZMath::Vec2<float> size)
{
    ZUtils::Ptr<UIPanel> page = makeControl<UIPanel>(kUIPanelClass, mRoot.get());
    if (!page)
        return nullptr;
    page->setArrows(true, false, false, false);
    // One positive component is enough to set both: (500, 0) sets a height of 0 as well, while the
    // default (0, 0) keeps the panel's own size.
    if (size.x > 0.0f || size.y > 0.0f)
        setUIVec2f(page.get(), UIAttrSize, size);
    page->setCommand(symbol);
    ZUtils::Ptr<UILayout> layout(grows ? kVerticalGrowLayoutClass : kVerticalLayoutClass);
    page->setLayout(layout.get());
    setUIVec2f(page.get(), UIAttrPosition, kPagePosition);
    setUIFloat(page.get(), UIAttrAlpha, 0.0f);
    // Only panels made through this method are listed as pages. The object panel, the editors and
    // the sign-in windows are kept as overlays instead.
    mPages.push_back(page);
    ZUtils::Ptr<UIButton> back = makeControl<UIButton>(kUIButtonClass, page.get());
    // The back button's action is the parent's page symbol, so going back is the same command as
    // opening the parent. The main menu has no parent and passes MenuCloseAll.
    makeTextButton(back.get(), backTarget, backText, UIButton::Push);
    makeControl<UIControl>(kSpacerClass, page.get());
    return page;
}

// The order of the calls is the order in which the controls join the root, and for pages also
// their order in mPages. A control that cannot be made is skipped and the building goes on.
void HalvoranUIImpl::buildPages()
{
    constexpr int32_t kPush = UIButton::Push;

    // Stays (0, 0) when no mode can be read, and the overlays are then placed as on an empty
    // screen: the footer, for instance, lands at (-400, -62).
    ZMath::Vec2<float> screen(0.0f, 0.0f);
    ModeSize mode;
    if (mResolutions && ZUtils::succeeded(mResolutions->getMode(mResolutions->getSelectedMode(), &mode)))
        screen = ZMath::Vec2<float>(float(mode.width), float(mode.height));
    buildOverlays(screen);
    mLogoIcon = makeControl<UIControl>(kHIconClass, mRoot.get());
    if (mLogoIcon) {
        setUIVec2f(mLogoIcon.get(), UIAttrPosition, kLogoIconPosition);
        mLogoIcon->addEventHandler(UIEventPointerClicked, this);
    }
    setLogoIconActive(false);

    // The first five buttons carry page symbols, and the last one the exit command. When the page
    // cannot be made its buttons are skipped, while the other pages are still built.
    if (ZUtils::Ptr<UIPanel> main = makePage(PageMainMenu, "< Main Menu", MenuCloseAll)) {
        for (uint32_t symbol : {PageHelp, PageSettings, PageView, PageTime, PageAbout, CommandExit})
            addButton(main.get(), symbol, kPush);
    }
    buildSettingsPages();
    buildInformationPages();
    buildGraphicsPages();
    buildObjectPanel();
    buildPlanetEditor();
    buildStarEditor();
    buildSignInWindows();
}

// Builds caption, minus, value and plus from left to right and returns the value label, which is
// still without text. Null comes back when the row or the label fails. Callers append the result
// either way, so the labels of later rows keep their index.
ZUtils::Ptr<UILabel> HalvoranUIImpl::addAdjusterRow(UIControlContainer* container, const char* caption, uint32_t minus,
                                                    uint32_t plus)
{
    ZUtils::Ptr<UIControlContainer> row = makeControl<UIControlContainer>(kUIGroupClass, container);
    if (!row)
        return nullptr;
    ZUtils::Ptr<UILayout> horizontal(kHorizontalLayoutClass);
    row->setLayout(horizontal.get());
    addLabel(row.get(), caption);
    // No member keeps the two buttons: the temporary Ptr ends with the statement, the row has the
    // button by then, and a click is told apart by its symbol.
    makeTextButton(makeControl<UIButton>(kUIButtonClass, row.get()).get(), minus, "-", UIButton::Push);
    ZUtils::Ptr<UILabel> value = makeControl<UILabel>(kUILabelClass, row.get());
    makeTextButton(makeControl<UIButton>(kUIButtonClass, row.get()).get(), plus, "+", UIButton::Push);
    return value;
}

// One caption serves three groups of minus, value and plus. The three value labels are appended in
// the order red, green, blue, so a colour row takes up three places in the vector where a plain
// row takes one.
void HalvoranUIImpl::addColourAdjusterRow(UIControlContainer* container, const char* caption, uint32_t redMinus,
                                          uint32_t redPlus, std::vector<ZUtils::Ptr<UILabel>>& labels)
{
    ZUtils::Ptr<UIControlContainer> row = makeControl<UIControlContainer>(kUIGroupClass, container);
    if (!row)
        return;
    ZUtils::Ptr<UILayout> horizontal(kHorizontalLayoutClass);
    row->setLayout(horizontal.get());
    addLabel(row.get(), caption);
    // Green and blue follow red, two symbols apart.
    for (uint32_t component = 0; component < 3; ++component) {
        // Within a component the minus and plus symbols are neighbours, which is why the next
        // component is two further on. For the atmosphere, minus red is 0x2000020, so minus green
        // is 0x2000022 and minus blue 0x2000024. A colour added to the name table must keep its
        // six symbols interleaved like this.
        makeTextButton(makeControl<UIButton>(kUIButtonClass, row.get()).get(), redMinus + 2 * component, "-",
                       UIButton::Push);
        labels.push_back(makeControl<UILabel>(kUILabelClass, row.get()));
        makeTextButton(makeControl<UIButton>(kUIButtonClass, row.get()).get(), redPlus + 2 * component, "+",
                       UIButton::Push);
    }
}

// Makes one hidden window with a section for each kind of planet feature. Each section has its own
// label vector, filled in the order of its rows, so reordering rows here changes which value an
// index in that vector means.
void HalvoranUIImpl::buildPlanetEditor()
{
    mPlanetEditor = makeControl<UIWindow>(kUIWindowClass, mRoot.get());
    if (!mPlanetEditor)
        return;
    keepOverlay(mPlanetEditor.get());
    mPlanetEditor->setCommand(CommandEditPlanet);
    ZUtils::Ptr<UILayout> windowLayout(kVerticalLayoutClass);
    mPlanetEditor->setLayout(windowLayout.get());
    mPlanetEditor->setTitle("Planet Edit");
    setUIVec2f(mPlanetEditor.get(), UIAttrPosition, ZMath::Vec2<float>(100.0f, 20.0f));
    setUIVec2f(mPlanetEditor.get(), UIAttrSize, ZMath::Vec2<float>(820.0f, 200.0f));
    setUIFloat(mPlanetEditor.get(), UIAttrAlpha, 0.0f);
    // The spacer is transparent and serves only to take up room at the top.
    if (ZUtils::Ptr<UIControl> spacer = makeControl<UIControl>(kSpacerClass, mPlanetEditor.get()))
        setUIFloat(spacer.get(), UIAttrAlpha, 0.0f);

    // The switch and the inner panel are handed out through the last two arguments, so that the
    // section's controls can be reached apart from its heading. The labels are frequency at 0,
    // amplitude at 1 and range at 2.
    mHeightSection = addEditorSection(
        "Height Options", {TogglePlanetHeightDetail, "Enable Height Detail"},
        {{"Noise Frequency : ", DecrementNoiseHeightDetailFrequency, IncrementNoiseHeightDetailFrequency},
         {"Noise Amplitude : ", DecrementNoiseHeightDetailAmplitude, IncrementNoiseHeightDetailAmplitude},
         {"Noise Range : ", DecrementNoiseHeightDetailRange, IncrementNoiseHeightDetailRange}},
        {{NoiseHeightDetailRebuildPlanet, "Rebuild Planet"}}, mHeightLabels, &mHeightDetailSwitch, &mHeightControls);
    // Seven rows give nine labels because the colour row adds three: scattering and phase at 0 to
    // 2, colour at 3 to 5, scale at 6, sun illumination at 7 and falloff at 8.
    mAtmosphereSection = addEditorSection(
        "Atmosphere Options", {TogglePlanetAtmosphere, "Enable Atmosphere"},
        {{"Mie Scattering : ", DecrementAtmosphereMieScatteringConstant, IncrementAtmosphereMieScatteringConstant},
         {"Mie Phase : ", DecrementAtmosphereMiePhaseConstant, IncrementAtmosphereMiePhaseConstant},
         {"Rayleigh Scattering : ", DecrementAtmosphereRayleighScatteringConstant,
          IncrementAtmosphereRayleighScatteringConstant},
         {"Colour : ", DecrementAtmosphereColourRed, IncrementAtmosphereColourRed, true},
         {"Scale : ", DecrementAtmosphereSizeScale, IncrementAtmosphereSizeScale},
         {"Sun Illumination : ", DecrementAtmosphereSunIllumination, IncrementAtmosphereSunIllumination},
         {"Falloff : ", DecrementAtmosphereFalloffConstant, IncrementAtmosphereFalloffConstant}},
        {}, mAtmosphereLabels, &mAtmosphereSwitch, &mAtmosphereControls);
    // Called at this point so that the ocean section joins the window between the atmosphere and
    // the fractal sections.
    buildOceanSection();
    // Symbol 0 means that the section has no switch. The rows name minus before plus, although the
    // name table lists Increment first for the fractal, gas giant and clouds commands; swapping
    // the two would reverse the buttons.
    mFractalSection = addEditorSection(
        "Fractal Height Options", {0, nullptr},
        {{"Noise Frequency : ", DecrementFractalNoiseFrequency, IncrementFractalNoiseFrequency},
         {"Noise Amplitude : ", DecrementFractalNoiseAmplitude, IncrementFractalNoiseAmplitude},
         {"Noise Height Range : ", DecrementFractalNoiseHeightRange, IncrementFractalNoiseHeightRange},
         {"Minimum Height Range : ", DecrementFractalMinimumHeight, IncrementFractalMinimumHeight},
         {"Maximum Height Range : ", DecrementFractalMaximumHeight, IncrementFractalMaximumHeight},
         {"Fractal Iterations : ", DecrementFractalIterations, IncrementFractalIterations}},
        {{RebuildFractalPlanet, "Rebuild Planet"}, {RegenerateFractalSeed, "Regenerate Seed"}}, mFractalLabels);
    mJovianSection =
        addEditorSection("Gas Giant Options", {0, nullptr},
                         {{"Noise Frequency : ", DecrementJovianNoiseFrequency, IncrementJovianNoiseFrequency},
                          {"Noise Amplitude : ", DecrementJovianNoiseAmplitude, IncrementJovianNoiseAmplitude},
                          {"Noise Speed : ", DecrementJovianNoiseSpeed, IncrementJovianNoiseSpeed},
                          {"Noise Octaves : ", DecrementJovianNoiseOctaves, IncrementJovianNoiseOctaves}},
                         {}, mJovianLabels);
    // The colour row comes last, so the seven plain rows hold labels 0 to 6 and red, green and
    // blue hold 7 to 9. Its symbols run 0x2000073, 0x2000075 and 0x2000077 for minus, again two
    // apart.
    mCloudsSection =
        addEditorSection("Clouds Options", {0, nullptr},
                         {{"Height  : ", DecrementCloudsHeight, IncrementCloudsHeight},
                          {"Depth  : ", DecrementCloudsDepth, IncrementCloudsDepth},
                          {"Noise Minimum : ", DecrementCloudsNoiseMinimum, IncrementCloudsNoiseMinimum},
                          {"Noise Frequency : ", DecrementCloudsNoiseFrequency, IncrementCloudsNoiseFrequency},
                          {"Noise Amplitude : ", DecrementCloudsNoiseAmplitude, IncrementCloudsNoiseAmplitude},
                          {"Noise Speed : ", DecrementCloudsNoiseSpeed, IncrementCloudsNoiseSpeed},
                          {"Noise Octaves : ", DecrementCloudsNoiseOctaves, IncrementCloudsNoiseOctaves},
                          {"Colour : ", DecrementCloudsColourRed, IncrementCloudsColourRed, true}},
                         {{CloudsRebuildBaseMaps, "Rebuild Base Maps"}}, mCloudsLabels);
}

// Has no sections, unlike the planet editor: the rows stand directly in the window, and
// mStarLabels holds brightness, noise scale, noise speed and noise multiplier in that order.
void HalvoranUIImpl::buildStarEditor()
{
    mStarEditor = makeControl<UIWindow>(kUIWindowClass, mRoot.get());
    if (!mStarEditor)
        return;
    keepOverlay(mStarEditor.get());
    mStarEditor->setCommand(CommandEditStar);
    ZUtils::Ptr<UILayout> windowLayout(kVerticalLayoutClass);
    mStarEditor->setLayout(windowLayout.get());
    mStarEditor->setTitle("Star Edit");
    setUIVec2f(mStarEditor.get(), UIAttrPosition, ZMath::Vec2<float>(100.0f, 20.0f));
    setUIVec2f(mStarEditor.get(), UIAttrSize, ZMath::Vec2<float>(820.0f, 200.0f));
    setUIFloat(mStarEditor.get(), UIAttrAlpha, 0.0f);
    if (ZUtils::Ptr<UIControl> spacer = makeControl<UIControl>(kSpacerClass, mStarEditor.get()))
        setUIFloat(spacer.get(), UIAttrAlpha, 0.0f);
    const AdjusterRow rows[] = {
        {"Surface Brightness : ", DecrementStarSurfaceBrightness, IncrementStarSurfaceBrightness},
        {"Noise Scale : ", DecrementStarSurfaceNoiseScale, IncrementStarSurfaceNoiseScale},
        {"Noise Speed : ", DecrementStarSurfaceNoiseSpeed, IncrementStarSurfaceNoiseSpeed},
        {"Noise Multiplier : ", DecrementStarSurfaceNoiseMultiplier, IncrementStarSurfaceNoiseMultiplier},
    };
    for (const AdjusterRow& row : rows)
        mStarLabels.push_back(addAdjusterRow(mStarEditor.get(), row.caption, row.minus, row.plus));
}

// Nests two panels: the outer one, hidden at first, holds the heading and the optional switch, and
// the inner one holds the rows and buttons. The inner panel can thus be shown or hidden while the
// switch stays. Labels are appended to the caller's vector, not replaced, so the vector should be
// empty beforehand.
ZUtils::Ptr<UIPanel> HalvoranUIImpl::addEditorSection(const char* heading, EditorButton sectionSwitch,
                                                      std::initializer_list<AdjusterRow> rows,
                                                      std::initializer_list<EditorButton> buttons,
                                                      std::vector<ZUtils::Ptr<UILabel>>& labels,
                                                      ZUtils::Ptr<UIButton>* switchButton,
                                                      ZUtils::Ptr<UIPanel>* controlPanel)
{
    // addButton first takes the label from the command table; the text given for the editor then
    // replaces it, so the two may differ.
    auto addEditorButton = [this](UIControlContainer* container, const EditorButton& button) {
        ZUtils::Ptr<UIButton> made = addButton(container, button.symbol, UIButton::Push);
        if (made)
            made->setLabel(button.text);
        return made;
    };
    ZUtils::Ptr<UIPanel> section = makeControl<UIPanel>(kUIPanelClass, mPlanetEditor.get());
    if (!section)
        return nullptr;
    ZUtils::Ptr<UILayout> sectionLayout(kVerticalLayoutClass);
    section->setLayout(sectionLayout.get());
    // Only the width of 800 is given a real value; the height is set to 0.
    setUIVec2f(section.get(), UIAttrSize, ZMath::Vec2<float>(800.0f, 0.0f));
    setUIFloat(section.get(), UIAttrAlpha, 0.0f);
    makeControl<UIControl>(kSpacerClass, section.get());
    addLabel(section.get(), heading);
    makeControl<UIControl>(kSpacerClass, section.get());
    if (sectionSwitch.symbol != 0) {
        ZUtils::Ptr<UIButton> made = addEditorButton(section.get(), sectionSwitch);
        // Written even when the button could not be made, so the caller's pointer may become null.
        if (switchButton)
            *switchButton = made;
    }
    ZUtils::Ptr<UIPanel> controls = makeControl<UIPanel>(kUIPanelClass, section.get());
    // Without the inner panel the section keeps its heading and switch but gets no rows, labels or
    // buttons.
    if (!controls)
        return section;
    if (controlPanel)
        *controlPanel = controls;
    ZUtils::Ptr<UILayout> controlsLayout(kVerticalLayoutClass);
    controls->setLayout(controlsLayout.get());
    for (const AdjusterRow& row : rows) {
        if (row.colour)
            addColourAdjusterRow(controls.get(), row.caption, row.minus, row.plus, labels);
        else
            labels.push_back(addAdjusterRow(controls.get(), row.caption, row.minus, row.plus));
    }
    for (const EditorButton& button : buttons)
        addEditorButton(controls.get(), button);
    return section;
}

ZUtils::Ptr<UILabel> HalvoranUIImpl::addLabel(UIControlContainer* container, const char* text)
{
    ZUtils::Ptr<UILabel> label = makeControl<UILabel>(kUILabelClass, container);
    if (label)
        label->setText(text);
    return label;
}

// The buttons are remote-driven so that each carries its symbol as its command. That is what lets
// setMark find them and show which choice is in force, as for the height scales.
ZUtils::Ptr<UIControlContainer> HalvoranUIImpl::addChoices(UIControlContainer* container,
                                                           std::initializer_list<uint32_t> symbols)
{
    ZUtils::Ptr<UIControlContainer> row = makeControl<UIControlContainer>(kUIGroupClass, container);
    if (!row)
        return nullptr;
    ZUtils::Ptr<UILayout> horizontal(kHorizontalLayoutClass);
    row->setLayout(horizontal.get());
    for (uint32_t symbol : symbols)
        addButton(row.get(), symbol, UIButton::RemoteDriven);
    return row;
}

// Null is ignored, so the results of makeControl can be handed over unchecked.
void HalvoranUIImpl::keepOverlay(UIControl* control)
{
    if (control)
        mOverlays.emplace_back(control);
}

// Positions are worked out once from the given screen size. The dates get none here, as
// placeDateLabels sets theirs once the screen and label sizes are known.
void HalvoranUIImpl::buildOverlays(ZMath::Vec2<float> screen)
{
    using Vec2 = ZMath::Vec2<float>;
    auto place = [](UIControl* control, Vec2 position, Vec2 size) {
        setUIVec2f(control, UIAttrPosition, position);
        setUIVec2f(control, UIAttrSize, size);
    };
    // A label of width 300 (its height kept).
    auto wideLabel = [this](const char* text) {
        ZUtils::Ptr<UILabel> label = makeControl<UILabel>(kUILabelClass, mRoot.get());
        if (label) {
            label->setText(text);
            setUIVec2f(label.get(), UIAttrSize, Vec2(300.0f, getUIVec2f(label.get(), UIAttrSize).y));
        }
        return label;
    };

    mFooter = makeControl<UIImage>(kUIImageClass, mRoot.get());
    if (mFooter) {
        mFooter->setImage("ui-footer-text");
        mFooter->setTextureRect(ZMath::Box2f(0.0f, 0.0f, 1.0f, 1.0f));
        // Centred along the bottom edge: on a 1920 by 1080 screen the footer stands at (560, 1018)
        // and ends exactly at the lower edge.
        place(mFooter.get(), Vec2((screen.x - 800.0f) / 2.0f, screen.y - 62.0f), Vec2(800.0f, 62.0f));
    }
    mMenuHint = wideLabel("Main Menu");
    mHelpHint = wideLabel("Press F1 for help");
    for (const ZUtils::Ptr<UILabel>& hint : {mMenuHint, mHelpHint})
        if (hint)
            setUIFloat(hint.get(), UIAttrAlpha, 0.0f);
    mRealDateLabel = wideLabel("");
    mSimulatedDateLabel = wideLabel("");
    for (const ZUtils::Ptr<UILabel>& date : {mRealDateLabel, mSimulatedDateLabel}) {
        if (date) {
            date->setAlignment(2);
            setUIFloat(date.get(), UIAttrAlpha, 1.0f);
            setUIFloat(date.get(), UIAttrAlpha, 0.8f);
        }
    }
    // An opaque black image over the whole screen. Unlike the hints and the offline label it is
    // not given opacity 0 here.
    mBlocker = makeControl<UIImage>(kUIImageClass, mRoot.get());
    if (mBlocker) {
        mBlocker->setColor(ZMath::Vec4f(0.0f, 0.0f, 0.0f, 1.0f));
        place(mBlocker.get(), Vec2(0.0f, 0.0f), screen);
    }
    mOfflineLabel = makeControl<UILabel>(kUILabelClass, mRoot.get());
    if (mOfflineLabel) {
        mOfflineLabel->setText("Offline");
        setUIFloat(mOfflineLabel.get(), UIAttrAlpha, 0.0f);
    }
    // The panel's opacity of 0 keeps the message hidden. The label inside is set to 1, so only the
    // panel's value has to change to show it.
    mSplashPanel = makeControl<UIPanel>(kUIPanelClass, mRoot.get());
    if (mSplashPanel) {
        mSplashPanel->setArrows(false, false, false, false);
        ZUtils::Ptr<UILayout> horizontal(kHorizontalLayoutClass);
        mSplashPanel->setLayout(horizontal.get());
        mSplashLabel = makeControl<UILabel>(kUILabelClass, mSplashPanel.get());
        if (mSplashLabel) {
            mSplashLabel->setText("Building Simulation");
            setUIFloat(mSplashLabel.get(), UIAttrAlpha, 1.0f);
        }
        setUIFloat(mSplashPanel.get(), UIAttrAlpha, 0.0f);
    }
    // The menu panel covers the screen with the splash pictures while the application
    // starts: a black backdrop, then two parts of the one splash image, each centred at
    // its natural size.
    ZUtils::Ptr<UIControlContainer> menuPanel = makeControl<UIControlContainer>(kUIGroupClass, mRoot.get());
    if (menuPanel) {
        menuPanel->setCommand(MenuPanel);
        // Kept at once because the panel lives in a local variable and is absent from the list at
        // the end; later code finds it by its MenuPanel command.
        keepOverlay(menuPanel.get());
        if (ZUtils::Ptr<UIImage> backdrop = makeControl<UIImage>(kUIImageClass, menuPanel.get())) {
            backdrop->setColor(ZMath::Vec4f(0.0f, 0.0f, 0.0f, 1.0f));
            place(backdrop.get(), Vec2(0.0f, 0.0f), screen);
        }
        // The texture fractions fit an image 1024 rows high: 0.40234375 is row 412, and 412 to
        // 1024 gives the height of 612; 0.400390625 is row 410, and 0 to 410 gives the height of
        // 410. Changing a height without its fractions would stretch the picture.
        const struct {
            float height, top, bottom;
        } pictures[] = {{612.0f, 0.40234375f, 1.0f}, {410.0f, 0.0f, 0.400390625f}};
        for (const auto& picture : pictures) {
            if (ZUtils::Ptr<UIImage> image = makeControl<UIImage>(kUIImageClass, menuPanel.get())) {
                image->setImage("ui-splash-screen");
                // On a 1920 by 1080 screen both pictures start at x 448, the taller one at y 234
                // and the lower one at y 335.
                place(image.get(), Vec2((screen.x - 1024.0f) / 2.0f, (screen.y - picture.height) / 2.0f),
                      Vec2(1024.0f, picture.height));
                image->setTextureRect(ZMath::Box2f(0.0f, picture.top, 1.0f, picture.bottom));
            }
        }
    }
    mTopographyKey = makeControl<UIImage>(kUIImageClass, mRoot.get());
    if (mTopographyKey) {
        mTopographyKey->setImage("ui-topo-key");
        // Leaves 20 units to the right and above: on a screen 1920 wide the key starts at x 1884
        // and ends at 1900.
        place(mTopographyKey.get(), Vec2(screen.x - 16.0f - 20.0f, 20.0f), Vec2(16.0f, 256.0f));
        setUIFloat(mTopographyKey.get(), UIAttrAlpha, 0.0f);
    }
    // The casts give the list one element type, which a braced list in a range loop needs. Entries
    // may be null, since keepOverlay skips them.
    for (UIControl* overlay :
         {static_cast<UIControl*>(mFooter.get()), static_cast<UIControl*>(mMenuHint.get()),
          static_cast<UIControl*>(mHelpHint.get()), static_cast<UIControl*>(mRealDateLabel.get()),
          static_cast<UIControl*>(mSimulatedDateLabel.get()), static_cast<UIControl*>(mBlocker.get()),
          static_cast<UIControl*>(mOfflineLabel.get()), static_cast<UIControl*>(mSplashPanel.get()),
          static_cast<UIControl*>(mTopographyKey.get())})
        keepOverlay(overlay);
}

// Sets up what both sign-in windows share. The layout is passed in rather than made here because
// the caller still needs it, to run it once the window has its controls.
ZUtils::Ptr<UIPanel> HalvoranUIImpl::makeSignInPanel(uint32_t symbol, UILayout* layout)
{
    ZUtils::Ptr<UIPanel> panel = makeControl<UIPanel>(kUIPanelClass, mRoot.get());
    if (!panel)
        return nullptr;
    keepOverlay(panel.get());
    panel->setCommand(symbol);
    panel->setLayout(layout);
    setUIVec2f(panel.get(), UIAttrSize, ZMath::Vec2<float>(500.0f, 0.0f));
    setUIFloat(panel.get(), UIAttrAlpha, 0.0f);
    return panel;
}

// Each window is filled only when its panel was made, so a failure in one leaves the other usable.
// The two input fields and the message label are kept in members for later access, while captions
// and buttons are not.
void HalvoranUIImpl::buildSignInWindows()
{
    // A row of a caption and an editable field.
    auto fieldRow = [this](UIControlContainer* window, const char* caption) -> ZUtils::Ptr<UILabel> {
        ZUtils::Ptr<UIControlContainer> row = makeControl<UIControlContainer>(kUIGroupClass, window);
        if (!row)
            return nullptr;
        ZUtils::Ptr<UILayout> horizontal(kHorizontalLayoutClass);
        row->setLayout(horizontal.get());
        if (ZUtils::Ptr<UILabel> label = makeControl<UILabel>(kUILabelClass, row.get()))
            label->setText(caption);
        // The row is returned as its field only; the caption beside it needs no further handling.
        // A failed row or field gives null, which the callers test.
        ZUtils::Ptr<UILabel> field = makeControl<UILabel>(kUILabelClass, row.get());
        if (field) {
            field->setText("");
            field->setEditable(true);
        }
        return field;
    };

    ZUtils::Ptr<UILayout> signInLayout(kVerticalLayoutClass);
    mSignInWindow = makeSignInPanel(SignInWindow, signInLayout.get());
    if (mSignInWindow) {
        if (ZUtils::Ptr<UILabel> title = makeControl<UILabel>(kUILabelClass, mSignInWindow.get())) {
            title->setText("Sign In To Halvoran");
            title->setAlignment(5);
        }
        makeControl<UIControl>(kSpacerClass, mSignInWindow.get());
        mUserNameField = fieldRow(mSignInWindow.get(), "Username:");
        ZUtils::Ptr<FocusReceiver> focus;
        // The window takes a FocusReceiver, so the field is asked for that interface first; when
        // it lacks it, no focus control is set.
        if (mUserNameField && ZUtils::succeeded(focus.query(mUserNameField.get())))
            mSignInWindow->setFocusControl(focus.get());
        mPasswordField = fieldRow(mSignInWindow.get(), "Password:");
        if (mPasswordField)
            mPasswordField->setPassword(true);
        for (uint32_t symbol : {CommandSignIn, CommandClearSignIn, CommandExit})
            addButton(mSignInWindow.get(), symbol, UIButton::Push);
        // Runs after the last button has been added, since a layout run earlier would not include
        // the controls that follow it.
        if (signInLayout)
            signInLayout->layout(mSignInWindow.get());
    }

    ZUtils::Ptr<UILayout> errorLayout(kVerticalLayoutClass);
    mSignInErrorWindow = makeSignInPanel(SignInErrorWindow, errorLayout.get());
    if (mSignInErrorWindow) {
        mSignInMessage = makeControl<UILabel>(kUILabelClass, mSignInErrorWindow.get());
        // A starting text; the label is kept in mSignInMessage so that the actual message can be
        // put in later.
        if (mSignInMessage)
            mSignInMessage->setText("Error");
        addButton(mSignInErrorWindow.get(), CommandExit, UIButton::Push);
        // As above, the layout is run by hand once the message and the exit button are in place.
        if (errorLayout)
            errorLayout->layout(mSignInErrorWindow.get());
    }
}

} // namespace HV
