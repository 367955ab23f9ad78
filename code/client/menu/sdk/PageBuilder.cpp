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

const ZUtils::UUID kSpacerClass = ZUtils::UUID::literal("{8F762DB8-71C4-11DC-B7C7-A0B1C2D3E4F5}");

} // namespace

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

void HalvoranUIImpl::makeButton(UIButton* button, uint32_t symbol, int32_t style)
{
    // A symbol the table lacks gets an empty command: no text, no handler.
    const std::string label = mCommands[symbol].label;
    makeTextButton(button, symbol, label.c_str(), style);
}

ZUtils::Ptr<UIButton> HalvoranUIImpl::addButton(UIControlContainer* container, uint32_t symbol, int32_t style)
{
    ZUtils::Ptr<UIButton> button = makeControl<UIButton>(kUIButtonClass, container);
    makeButton(button.get(), symbol, style);
    return button;
}

ZUtils::Ptr<UIPanel> HalvoranUIImpl::makePage(uint32_t symbol, const char* backText, uint32_t backTarget, bool grows,
                                              ZMath::Vec2<float> size)
{
    ZUtils::Ptr<UIPanel> page = makeControl<UIPanel>(kUIPanelClass, mRoot.get());
    if (!page)
        return nullptr;
    page->setArrows(true, false, false, false);
    if (size.x > 0.0f || size.y > 0.0f)
        setUIVec2f(page.get(), UIAttrSize, size);
    page->setCommand(symbol);
    ZUtils::Ptr<UILayout> layout(grows ? kVerticalGrowLayoutClass : kVerticalLayoutClass);
    page->setLayout(layout.get());
    setUIVec2f(page.get(), UIAttrPosition, kPagePosition);
    setUIFloat(page.get(), UIAttrAlpha, 0.0f);
    mPages.push_back(page);
    ZUtils::Ptr<UIButton> back = makeControl<UIButton>(kUIButtonClass, page.get());
    makeTextButton(back.get(), backTarget, backText, UIButton::Push);
    makeControl<UIControl>(kSpacerClass, page.get());
    return page;
}

void HalvoranUIImpl::buildPages()
{
    using Size = ZMath::Vec2<float>;
    constexpr int32_t kPush = UIButton::Push;

    buildAccountOverlays();
    mLogoIcon = makeControl<UIControl>(kHIconClass, mRoot.get());
    if (mLogoIcon) {
        setUIVec2f(mLogoIcon.get(), UIAttrPosition, kLogoIconPosition);
        mLogoIcon->addEventHandler(UIEventPointerClicked, this);
    }
    setLogoIconActive(false);

    if (ZUtils::Ptr<UIPanel> main = makePage(PageMainMenu, "< Main Menu", MenuCloseAll)) {
        for (uint32_t symbol : {PageHelp, PageSettings, PageView, PageTime, PageAbout, CommandExit})
            addButton(main.get(), symbol, kPush);
    }
    buildSettingsPages();
    if (ZUtils::Ptr<UIPanel> view = makePage(PageView, "< View", PageMainMenu))
        addButton(view.get(), PageDocumentary, kPush);
    makePage(PageDocumentary, "< Documentary", PageView);
    makePage(PageTime, "< Time", PageMainMenu, true);
    makePage(PageHelp, "< Help", PageMainMenu, true);
    makePage(PageDinosaurs, "< Dinosaurs", PageMainMenu);
    if (ZUtils::Ptr<UIPanel> about = makePage(PageAbout, "< About Halvoran", PageMainMenu, false, Size(500, 0))) {
        for (uint32_t symbol : {PageWhatsCool, PageWhatsNew, PageWhatsNext, PageCredits})
            addButton(about.get(), symbol, kPush);
    }
    makePage(PageWhatsCool, "< What's Cool In Halvoran", PageAbout, false, Size(800, 0));
    makePage(PageWhatsNew, "< What's New In Halvoran", PageAbout, false, Size(800, 0));
    makePage(PageWhatsNext, "< What's Next In Halvoran", PageAbout, false, Size(600, 0));
    makePage(PageCredits, "< Credits", PageAbout, false, Size(256, 0));
    buildGraphicsPages();
    buildPlanetEditor();
    buildSignInWindows();
}

ZUtils::Ptr<UILabel> HalvoranUIImpl::addAdjusterRow(UIControlContainer* container, const char* caption, uint32_t minus,
                                                    uint32_t plus)
{
    ZUtils::Ptr<UIControlContainer> row = makeControl<UIControlContainer>(kUIGroupClass, container);
    if (!row)
        return nullptr;
    ZUtils::Ptr<UILayout> horizontal(kHorizontalLayoutClass);
    row->setLayout(horizontal.get());
    addLabel(row.get(), caption);
    makeTextButton(makeControl<UIButton>(kUIButtonClass, row.get()).get(), minus, "-", UIButton::Push);
    ZUtils::Ptr<UILabel> value = makeControl<UILabel>(kUILabelClass, row.get());
    makeTextButton(makeControl<UIButton>(kUIButtonClass, row.get()).get(), plus, "+", UIButton::Push);
    return value;
}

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
    makeControl<UIControl>(kSpacerClass, mPlanetEditor.get());

    mHeightSection = addEditorSection(
        "Height Options",
        {{"Noise Frequency : ", DecrementNoiseHeightDetailFrequency, IncrementNoiseHeightDetailFrequency},
         {"Noise Amplitude : ", DecrementNoiseHeightDetailAmplitude, IncrementNoiseHeightDetailAmplitude},
         {"Noise Range : ", DecrementNoiseHeightDetailRange, IncrementNoiseHeightDetailRange}},
        mHeightLabels);
    mFractalSection =
        addEditorSection("Fractal Height Options",
                         {{"Noise Frequency : ", DecrementFractalNoiseFrequency, IncrementFractalNoiseFrequency},
                          {"Noise Amplitude : ", DecrementFractalNoiseAmplitude, IncrementFractalNoiseAmplitude},
                          {"Noise Height Range : ", DecrementFractalNoiseHeightRange, IncrementFractalNoiseHeightRange},
                          {"Minimum Height Range : ", DecrementFractalMinimumHeight, IncrementFractalMinimumHeight},
                          {"Maximum Height Range : ", DecrementFractalMaximumHeight, IncrementFractalMaximumHeight},
                          {"Fractal Iterations : ", DecrementFractalIterations, IncrementFractalIterations}},
                         mFractalLabels);
}

ZUtils::Ptr<UIPanel> HalvoranUIImpl::addEditorSection(const char* heading, std::initializer_list<AdjusterRow> rows,
                                                      std::vector<ZUtils::Ptr<UILabel>>& labels)
{
    ZUtils::Ptr<UIPanel> section = makeControl<UIPanel>(kUIPanelClass, mPlanetEditor.get());
    if (!section)
        return nullptr;
    ZUtils::Ptr<UILayout> sectionLayout(kVerticalLayoutClass);
    section->setLayout(sectionLayout.get());
    setUIVec2f(section.get(), UIAttrSize, ZMath::Vec2<float>(800.0f, 0.0f));
    setUIFloat(section.get(), UIAttrAlpha, 0.0f);
    makeControl<UIControl>(kSpacerClass, section.get());
    addLabel(section.get(), heading);
    makeControl<UIControl>(kSpacerClass, section.get());
    ZUtils::Ptr<UIPanel> controls = makeControl<UIPanel>(kUIPanelClass, section.get());
    if (!controls)
        return section;
    ZUtils::Ptr<UILayout> controlsLayout(kVerticalLayoutClass);
    controls->setLayout(controlsLayout.get());
    for (const AdjusterRow& row : rows)
        labels.push_back(addAdjusterRow(controls.get(), row.caption, row.minus, row.plus));
    return section;
}

void HalvoranUIImpl::addLabel(UIControlContainer* container, const char* text)
{
    if (ZUtils::Ptr<UILabel> label = makeControl<UILabel>(kUILabelClass, container))
        label->setText(text);
}

void HalvoranUIImpl::addChoices(UIControlContainer* container, std::initializer_list<uint32_t> symbols)
{
    ZUtils::Ptr<UIControlContainer> row = makeControl<UIControlContainer>(kUIGroupClass, container);
    if (!row)
        return;
    ZUtils::Ptr<UILayout> horizontal(kHorizontalLayoutClass);
    row->setLayout(horizontal.get());
    for (uint32_t symbol : symbols)
        addButton(row.get(), symbol, UIButton::RemoteDriven);
}

void HalvoranUIImpl::keepOverlay(UIControl* control)
{
    if (control)
        mOverlays.emplace_back(control);
}

void HalvoranUIImpl::buildAccountOverlays()
{
    mFooter = makeControl<UIImage>(kUIImageClass, mRoot.get());
    if (mFooter) {
        mFooter->setImage("ui-footer-text");
        setUIVec2f(mFooter.get(), UIAttrSize, ZMath::Vec2<float>(800.0f, 62.0f));
        mFooter->setTextureRect(ZMath::Box2f(0.0f, 0.0f, 1.0f, 1.0f));
    }
    mBlocker = makeControl<UIImage>(kUIImageClass, mRoot.get());
    if (mBlocker) {
        setUIVec2f(mBlocker.get(), UIAttrPosition, ZMath::Vec2<float>(0.0f, 0.0f));
        mBlocker->setColor(ZMath::Vec4f(0.0f, 0.0f, 0.0f, 1.0f));
    }
    mOfflineLabel = makeControl<UILabel>(kUILabelClass, mRoot.get());
    if (mOfflineLabel) {
        mOfflineLabel->setText("Offline");
        setUIFloat(mOfflineLabel.get(), UIAttrAlpha, 0.0f);
    }
    keepOverlay(mFooter.get());
    keepOverlay(mBlocker.get());
    keepOverlay(mOfflineLabel.get());
}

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
        if (mUserNameField && ZUtils::succeeded(focus.query(mUserNameField.get())))
            mSignInWindow->setFocusControl(focus.get());
        mPasswordField = fieldRow(mSignInWindow.get(), "Password:");
        if (mPasswordField)
            mPasswordField->setPassword(true);
        addButton(mSignInWindow.get(), CommandExit, UIButton::Push);
        if (signInLayout)
            signInLayout->layout(mSignInWindow.get());
    }

    ZUtils::Ptr<UILayout> errorLayout(kVerticalLayoutClass);
    mSignInErrorWindow = makeSignInPanel(SignInErrorWindow, errorLayout.get());
    if (mSignInErrorWindow) {
        mSignInMessage = makeControl<UILabel>(kUILabelClass, mSignInErrorWindow.get());
        if (mSignInMessage)
            mSignInMessage->setText("Error");
        addButton(mSignInErrorWindow.get(), CommandExit, UIButton::Push);
        if (errorLayout)
            errorLayout->layout(mSignInErrorWindow.get());
    }
}

} // namespace HV
