// The object panel: the hidden page beside a right-clicked object with its name, its
// description, the topographic view toggle, the ocean switch, the planet's height
// scales, the editor entries and the list of documentaries about it; the topographic
// view and the sea level of the planet.
#include <stdio.h>

#include <cmath>
#include <string>

#include "HalvoranUIImpl.h"
#include "content/AttractServices.h"
#include "hui/Layouts.h"
#include "menu/MenuSymbols.h"
#include "navigator/Clickables.h"
#include "planet/Planet.h"
#include "planet/Star.h"
#include "uihelp/UIAttributeAccess.h"

namespace HV {

namespace {

// Builds one hidden panel and refills it for whichever object is clicked. openObjectPanelAtPointer
// moves the panel, opens it through togglePage and then calls openObjectPanel, which fills it only
// while its opacity is above 0. The controls are kept in members that may be null when their
// creation failed, so they are tested before use. The height scale and sea level commands act on
// the navigator's current planet, while the topographic toggle acts on the planet stored for its
// symbol in mTopographyActions. The scales below stand in the order of the three height scale
// symbols.
constexpr float kHeightScales[3] = {1.0f, 1.5f, 2.0f};

// Takes null, so that rows whose creation failed can be passed in without a check.
void setVisible(UIControl* control, bool visible)
{
    if (control)
        setUIBool(control, UIAttrVisible, visible);
}

// The topography key is built at opacity 0: it shows only with opacity as well.
void showKey(UIControl* key, bool shown)
{
    setVisible(key, shown);
    if (key)
        setUIFloat(key, UIAttrAlpha, shown ? 1.0f : 0.0f);
}

} // namespace

// The order of the calls is the order in which the rows join the panel. Rows that depend on the
// object are kept in members, which lets openObjectPanel show or hide them later.
void HalvoranUIImpl::buildObjectPanel()
{
    constexpr int32_t kRemote = UIButton::RemoteDriven;
    mObjectPanel = makeControl<UIPanel>(kUIPanelClass, mRoot.get());
    if (!mObjectPanel)
        return;
    keepOverlay(mObjectPanel.get());
    UIPanel* panel = mObjectPanel.get();
    panel->setArrows(true, false, false, false);
    panel->setCommand(PageObjectPanel);
    ZUtils::Ptr<UILayout> layout(kVerticalLayoutClass);
    panel->setLayout(layout.get());
    setUIVec2f(panel, UIAttrPosition, kPagePosition);
    setUIVec2f(panel, UIAttrSize, ZMath::Vec2<float>(600.0f, 400.0f));
    // Opacity 0 is what openObjectPanel and openObjectPanelAtPointer read as closed.
    setUIFloat(panel, UIAttrAlpha, 0.0f);

    mObjectTitle = addLabel(panel, "--");
    mObjectDescription = addLabel(panel, "--");
    // Gets no action symbol here: openObjectPanel sets the one that belongs to the planet on show.
    mTopographyToggle = makeControl<UIButton>(kUIButtonClass, panel);
    if (mTopographyToggle) {
        mTopographyToggle->setLabel("Topograpic view");
        mTopographyToggle->setStyle(kRemote);
        mTopographyToggle->addEventHandler(UIEventPointerClicked, this);
    }
    mRenderOceanItem = addButton(panel, CommandRenderOcean, kRemote);
    makeControl<UIControl>(kUISpacerClass, panel);
    // The three symbols must be consecutive, because heightScaleCommand subtracts the first one to
    // index kHeightScales; the middle one stands for 1.5. Elements in braces are evaluated left to
    // right, so the caption joins the panel before its buttons.
    mHeightScaleRows = {addLabel(panel, "Planet Height Scale"),
                        addChoices(panel, {CommandHeightScale1, CommandHeightScale1 + 1, CommandHeightScale2})};
    setMark(CommandHeightScale1, true);
    mPlanetRows = {makeControl<UIControl>(kUISpacerClass, panel), addButton(panel, CommandEditPlanet, kRemote)};
    mStarRow = addButton(panel, CommandEditStar, kRemote);
    makeControl<UIControl>(kUISpacerClass, panel);
    mDocumentaryHeading = addLabel(panel, "Documentaries:");
    mDocumentaryList = makeControl<UIControlContainer>(kUIGroupClass, panel);
    if (mDocumentaryList) {
        ZUtils::Ptr<UILayout> vertical(kVerticalLayoutClass);
        mDocumentaryList->setLayout(vertical.get());
    }
}

// Goes through the clickable's scene node and asks it for the Planet interface, so a node of
// another kind gives null just as a failed lookup does.
ZUtils::Ptr<Planet> HalvoranUIImpl::planetOf(Clickable* clickable)
{
    ZUtils::Ptr<ZScene::Node> node;
    ZUtils::Ptr<Planet> planet;
    if (!clickable || ZUtils::failed(clickable->getNode(node.put())) || !node ||
        ZUtils::failed(planet.query(node.get())))
        return nullptr;
    return planet;
}

ZUtils::Ptr<Planet> HalvoranUIImpl::currentPlanet()
{
    ZUtils::Ptr<Clickable> current;
    if (!mNavigator || ZUtils::failed(mNavigator->getCurrentClickable(current.put())))
        return nullptr;
    // A null clickable needs no check here, since planetOf answers it with null.
    return planetOf(current.get());
}

void HalvoranUIImpl::openObjectPanel(Clickable* clickable)
{
    if (!mObjectPanel)
        return;
    // This must come before the opacity check: a null clickable hides the panel, and the check
    // then leaves before the clickable is used.
    if (!clickable)
        setUIFloat(mObjectPanel.get(), UIAttrAlpha, 0.0f);
    if (getUIFloat(mObjectPanel.get(), UIAttrAlpha, 0.0f) <= 0.0f)
        return;
    // Clearing the vector alone would drop only the references held here, so the previous object's
    // buttons are first taken out of the list.
    for (const ZUtils::Ptr<UIButton>& item : mDocumentaryItems)
        if (mDocumentaryList)
            mDocumentaryList->removeControl(item.get());
    mDocumentaryItems.clear();

    if (mObjectTitle)
        mObjectTitle->setText(clickable->getName());
    const char* description = clickable->getSecondName();
    // A missing description is turned into an empty text for setText, and a missing or empty one
    // hides the row.
    if (mObjectDescription) {
        mObjectDescription->setText(description ? description : "");
        setVisible(mObjectDescription.get(), description && *description);
    }

    ZUtils::Ptr<ZScene::Node> body;
    clickable->getNode(body.put());
    ZUtils::Ptr<Planet> planet = planetOf(clickable);
    ZUtils::Ptr<Star> star;
    if (body)
        star.query(body.get());
    const bool withHeight = planet && planet->hasHeight();
    for (const ZUtils::Ptr<UIControl>& row : mPlanetRows)
        setVisible(row.get(), bool(planet));
    for (const ZUtils::Ptr<UIControl>& row : mHeightScaleRows)
        setVisible(row.get(), withHeight);
    // The tolerance absorbs float rounding: 1.5004 still marks the second button, while a scale of
    // 1.2 marks none.
    if (withHeight)
        for (uint32_t i = 0; i < 3; ++i)
            setMark(CommandHeightScale1 + i, std::abs(planet->getHeightScale() - kHeightScales[i]) <= 0.001f);
    // The ocean switch shows for a planet whose ocean is on, and edits that ocean.
    ZUtils::Ptr<OceanRenderer> ocean = globalRenderer<OceanRenderer>(planet.get());
    const bool oceanOn = ocean && ocean->isEnabled();
    setVisible(mRenderOceanItem.get(), oceanOn);
    // Only a planet whose ocean is on replaces the edited pair; for other objects the earlier pair
    // stays in place.
    if (oceanOn) {
        mEditedPlanet = planet;
        mEditedOcean = ocean;
    }
    setVisible(mStarRow.get(), bool(star));

    if (withHeight && mTopographyToggle) {
        // Each planet gets its own symbol the first time it is shown, numbered by the size of the
        // map before the insertion, so the first has index 0 and the second 1. Later openings find
        // the same entry again. The toggle keeps its own text, as only its action is replaced.
        auto found = mTopographyActions.find(planet.get());
        if (found == mTopographyActions.end()) {
            const uint32_t symbol = indexedSymbol("TopographyAction", uint32_t(mTopographyActions.size()), true);
            addMenuCommand("Dummy", symbol, &HalvoranUIImpl::topographyCommand);
            found = mTopographyActions.emplace(planet.get(), TopographyAction{symbol, planet}).first;
        }
        setUIUInt(mTopographyToggle.get(), UIAttrAction, found->second.symbol);
    }
    refreshTopographyToggle(planet.get());

    setVisible(mDocumentaryHeading.get(), false);
    setVisible(mDocumentaryList.get(), false);
    ZUtils::Ptr<DocumentaryManager> documentaries(kDocumentaryManagerClass);
    const uint32_t count = documentaries ? documentaries->getCount() : 0;
    for (uint32_t j = 0; j < count && mDocumentaryList; ++j) {
        ZUtils::Ptr<Documentary> documentary;
        if (ZUtils::failed(documentaries->getDocumentary(j, documentary.put())) || !documentary ||
            documentary->getClickableClass() != clickable->getClickableClass())
            continue;
        ZUtils::Ptr<UIButton> item = makeControl<UIButton>(kUIButtonClass, mDocumentaryList.get());
        if (!item)
            continue;
        // The symbol carries the index in the documentary manager, not the row in this list: when
        // only entries 2 and 5 match, the buttons get the symbols for 2 and 5.
        makeTextButton(item.get(), indexedSymbol("Documentary", j, true), documentary->getTitle(), UIButton::Push);
        mDocumentaryItems.push_back(item);
    }
    if (!mDocumentaryItems.empty()) {
        setVisible(mDocumentaryHeading.get(), true);
        setVisible(mDocumentaryList.get(), true);
    }
    if (mManager)
        mManager->requestLayout();
}

void HalvoranUIImpl::refreshTopographyToggle(Planet* planet)
{
    // Both are hidden first, so the early return leaves nothing of the previous planet on show.
    // The mode starts at 0, which leaves the toggle off unless the planet reports 1.
    setVisible(mTopographyToggle.get(), false);
    showKey(mTopographyKey.get(), false);
    if (!planet || !planet->hasHeight())
        return;
    uint32_t mode = 0;
    planet->getTopographyMode(&mode);
    setVisible(mTopographyToggle.get(), true);
    if (mTopographyToggle)
        mTopographyToggle->setValue(mode == 1);
    showKey(mTopographyKey.get(), mode == 1);
}

// Adjusts the key alone, following the navigator's current planet even when the panel shows
// another object or is closed.
void HalvoranUIImpl::updatePlanetState()
{
    uint32_t mode = 0;
    ZUtils::Ptr<Planet> planet = currentPlanet();
    showKey(mTopographyKey.get(), planet && ZUtils::succeeded(planet->getTopographyMode(&mode)) && mode == 1);
}

// Finds the planet by the clicked symbol rather than through the navigator, so the toggle still
// acts on the panel's planet after the current clickable has changed.
ZUtils::Result HalvoranUIImpl::topographyCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    for (auto& [key, action] : mTopographyActions) {
        if (action.symbol != symbol)
            continue;
        uint32_t mode = 0;
        action.planet->getTopographyMode(&mode);
        action.planet->setTopographyMode(mode != 0 ? 0 : 1);
        refreshTopographyToggle(action.planet.get());
        break;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::heightScaleCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    ZUtils::Ptr<Planet> planet = currentPlanet();
    if (!planet)
        return ZUtils::kSuccess;
    // The symbol must be one of the three height scale commands, since the difference is used
    // directly as an index from 0 to 2.
    planet->setHeightScale(kHeightScales[symbol - CommandHeightScale1]);
    for (uint32_t i = 0; i < 3; ++i)
        setMark(CommandHeightScale1 + i, CommandHeightScale1 + i == symbol);
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::seaLevelCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    ZUtils::Ptr<Planet> planet = currentPlanet();
    float minimum = 0.0f, maximum = 0.0f;
    if (!planet || ZUtils::failed(planet->getDisplacementRange(&minimum, &maximum)))
        return ZUtils::kSuccess;
    const float span = maximum - minimum;
    // A planet without a displacement span has no sea level to move.
    if (!(span > 0.0f))
        return ZUtils::kSuccess;
    // The planet stores its base radius as a fraction of the displacement range, while the steps
    // work in the range's own units. With a range of 6000 to 8000 and a fraction of 0.5 the radius
    // is 7000; one percent up adds 20, and 7020 is stored as 0.51. If 0.5 was also the initial
    // fraction, the label shows 20.
    const float defaultRadius = minimum + span * planet->getInitialBaseRadius();
    float radius = minimum + span * planet->getBaseRadius();
    // The mark stands for the command just run, not for the level: stepping up and back down again
    // leaves it off.
    setMark(CommandSeaLevelNormal, symbol == CommandSeaLevelNormal);
    switch (symbol) {
    case CommandSeaLevelNormal:
        radius = defaultRadius;
        break;
    case CommandSeaLevelUpMetre:
        radius += 1.0f;
        break;
    case CommandSeaLevelDownMetre:
        radius -= 1.0f;
        break;
    case CommandSeaLevelUpPercent:
        radius += span * 0.01f;
        break;
    case CommandSeaLevelDownPercent:
        radius -= span * 0.01f;
        break;
    default:
        return ZUtils::kSuccess;
    }
    planet->setBaseRadius((radius - minimum) / span);
    showSeaLevel(radius - defaultRadius);
    return ZUtils::kSuccess;
}

void HalvoranUIImpl::showSeaLevel(float metres)
{
    if (!mSeaLevelLabel)
        return;
    char text[64];
    // The conversion to int cuts towards zero, so 12.9 shows as 12 and -0.7 as 0.
    snprintf(text, sizeof text, "%d meters", int(metres));
    mSeaLevelLabel->setText((std::string("Planet Sea Level = ") + text).c_str());
}

void HalvoranUIImpl::openObjectPanelAtPointer(ZShellExt::Event* event)
{
    ZUtils::Ptr<Clickable> current;
    ZUtils::Ptr<ZShell::ValueGenerator> point;
    ZMath::Vec2<float> at(0.0f, 0.0f);
    // Everything is fetched and checked before the panel is touched, so a failure leaves it where
    // it was. Argument 0 of the event must be a two-component point.
    if (!mNavigator || !mObjectPanel || ZUtils::failed(mNavigator->getCurrentClickable(current.put())) || !current ||
        ZUtils::failed(event->getArgument(0, point.put())) || !point || ZUtils::failed(point->getVec2f(at)))
        return;
    // Rounded down to whole units and raised by 18: a click at (340.6, 215.3) puts the panel at
    // (340, 197).
    setUIVec2f(mObjectPanel.get(), UIAttrPosition, ZMath::Vec2<float>(std::floor(at.x), std::floor(at.y) - 18.0f));
    // togglePage would close a panel that is already open, so an open one is only moved and
    // refilled.
    if (getUIFloat(mObjectPanel.get(), UIAttrAlpha, 0.0f) <= 0.0f)
        togglePage(PageObjectPanel);
    openObjectPanel(current.get());
}

} // namespace HV
