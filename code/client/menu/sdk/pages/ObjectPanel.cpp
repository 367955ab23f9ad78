// The object panel: the hidden page beside a right-clicked object with its name, its
// description, the topographic view toggle, the ocean switch, the planet's height
// scales, the editor entries and the list of documentaries about it; the topographic
// view of the planet and its key.
#include <stdio.h>

#include <cmath>
#include <string>

#include "ObjectPanel.h"
#include "content/AttractServices.h"
#include "hui/Layouts.h"
#include "menu/MenuSymbols.h"
#include "navigator/Clickables.h"
#include "planet/Planet.h"
#include "planet/Star.h"
#include "uihelp/UIAttributeAccess.h"

namespace HV {

namespace {

// Indexed by a symbol's distance from CommandHeightScale1, so the three symbols must be
// consecutive, with CommandHeightScale2 as the third, and in the order of these values.
constexpr float kHeightScales[3] = {1.0f, 1.5f, 2.0f};

void setVisible(UIControl* control, bool visible)
{
    // Null is accepted because build() leaves a member null when its control cannot be made.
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

ObjectPanel::ObjectPanel(MenuContext& menu, PlanetEditor& editor) : mMenu(menu), mEditor(editor)
{
    // Registered in the constructor, and so before build() makes the choices that use these
    // symbols.
    mMenu.addCommand("Scale x 1", CommandHeightScale1, this, &ObjectPanel::heightScaleCommand);
    mMenu.addCommand("Scale x 1.5", CommandHeightScale1 + 1, this, &ObjectPanel::heightScaleCommand);
    mMenu.addCommand("Scale x 2", CommandHeightScale2, this, &ObjectPanel::heightScaleCommand);
}

void ObjectPanel::build()
{
    constexpr int32_t kRemote = UIButton::RemoteDriven;
    mPanel = mMenu.makeControl<UIPanel>(kUIPanelClass, mMenu.root.get());
    if (!mPanel)
        return;
    mMenu.keepOverlay(mPanel.get());
    UIPanel* panel = mPanel.get();
    panel->setArrows(true, false, false, false);
    panel->setCommand(PageObjectPanel);
    ZUtils::Ptr<UILayout> layout(kVerticalLayoutClass);
    panel->setLayout(layout.get());
    setUIVec2f(panel, UIAttrPosition, kPagePosition);
    setUIVec2f(panel, UIAttrSize, ZMath::Vec2<float>(600.0f, 400.0f));
    // Opacity 0 is what counts as closed: openObjectPanel() and openAt() read it to tell whether
    // the panel is showing.
    setUIFloat(panel, UIAttrAlpha, 0.0f);

    // The dashes stand in until openObjectPanel() sets the name and description of an object.
    mTitle = mMenu.addLabel(panel, "--");
    mDescription = mMenu.addLabel(panel, "--");
    // Made by hand instead of with addButton(), since it has no fixed command: openObjectPanel()
    // gives it the action of the planet being shown.
    mTopographyToggle = mMenu.makeControl<UIButton>(kUIButtonClass, panel);
    if (mTopographyToggle) {
        mTopographyToggle->setLabel("Topograpic view");
        mTopographyToggle->setStyle(kRemote);
        mTopographyToggle->addEventHandler(UIEventPointerClicked, mMenu.clicks());
    }
    mRenderOceanItem = mMenu.addButton(panel, CommandRenderOcean, kRemote);
    mHeightScaleSpacer = mMenu.makeControl<UIControl>(kUISpacerClass, panel);
    // Caption and choices are kept together so that they are shown and hidden as one.
    mHeightScaleRows = {mMenu.addLabel(panel, "Planet Height Scale"),
                        mMenu.addChoices(panel, {CommandHeightScale1, CommandHeightScale1 + 1, CommandHeightScale2})};
    mMenu.setMark(CommandHeightScale1, true);
    mPlanetRows = {mMenu.makeControl<UIControl>(kUISpacerClass, panel),
                   mMenu.addButton(panel, CommandEditPlanet, kRemote)};
    mStarRow = mMenu.addButton(panel, CommandEditStar, kRemote);
    mDocumentarySpacer = mMenu.makeControl<UIControl>(kUISpacerClass, panel);
    mDocumentaryHeading = mMenu.addLabel(panel, "Documentaries:");
    // The documentaries get a group of their own, so they can be taken out and made anew without
    // touching the panel's fixed rows.
    mDocumentaryList = mMenu.makeControl<UIControlContainer>(kUIGroupClass, panel);
    if (mDocumentaryList) {
        ZUtils::Ptr<UILayout> vertical(kVerticalLayoutClass);
        mDocumentaryList->setLayout(vertical.get());
    }
}

void ObjectPanel::buildKey(ZMath::Vec2<float> screen)
{
    mTopographyKey = mMenu.makeControl<UIImage>(kUIImageClass, mMenu.root.get());
    if (!mTopographyKey)
        return;
    mTopographyKey->setImage("ui-topo-key");
    // The key is 16 wide and keeps 20 from the right and top edges: on a screen 1280 wide its left
    // side is at 1244.
    setUIVec2f(mTopographyKey.get(), UIAttrPosition, ZMath::Vec2<float>(screen.x - 16.0f - 20.0f, 20.0f));
    setUIVec2f(mTopographyKey.get(), UIAttrSize, ZMath::Vec2<float>(16.0f, 256.0f));
    setUIFloat(mTopographyKey.get(), UIAttrAlpha, 0.0f);
    mMenu.keepOverlay(mTopographyKey.get());
}

void ObjectPanel::openObjectPanel(Clickable* clickable)
{
    if (!mPanel)
        return;
    if (!clickable)
        setUIFloat(mPanel.get(), UIAttrAlpha, 0.0f);
    // This also ends the call for a null clickable, whose panel was just given opacity 0, so below
    // this line the clickable is never null.
    if (getUIFloat(mPanel.get(), UIAttrAlpha, 0.0f) <= 0.0f)
        return;
    // The buttons of the object shown before leave the list first; otherwise the new ones would be
    // added under them.
    for (const ZUtils::Ptr<UIButton>& item : mDocumentaryItems)
        if (mDocumentaryList)
            mDocumentaryList->removeControl(item.get());
    mDocumentaryItems.clear();

    if (mTitle)
        mTitle->setText(clickable->getName());
    const char* description = clickable->getSecondName();
    if (mDescription) {
        mDescription->setText(description ? description : "");
        // A missing or empty description hides its row, so that it takes no line in the panel.
        setVisible(mDescription.get(), description && *description);
    }

    ZUtils::Ptr<ZScene::Node> body;
    clickable->getNode(body.put());
    ZUtils::Ptr<Planet> planet = MenuContext::planetOf(clickable);
    ZUtils::Ptr<Star> star;
    if (body)
        star.query(body.get());
    // True only with a planet, which is why the code under withHeight uses the planet without
    // testing it again.
    const bool withHeight = planet && planet->hasHeight();
    for (const ZUtils::Ptr<UIControl>& row : mPlanetRows)
        setVisible(row.get(), bool(planet));
    for (const ZUtils::Ptr<UIControl>& row : mHeightScaleRows)
        setVisible(row.get(), withHeight);
    setVisible(mHeightScaleSpacer.get(), withHeight);
    // The tolerance absorbs rounding in the stored scale. A scale that is none of the three, such
    // as 1.25, leaves all of them unmarked.
    if (withHeight)
        for (uint32_t i = 0; i < 3; ++i)
            mMenu.setMark(CommandHeightScale1 + i, std::abs(planet->getHeightScale() - kHeightScales[i]) <= 0.001f);
    // The ocean switch shows for a planet whose ocean is on, and edits that ocean.
    ZUtils::Ptr<OceanRenderer> ocean = MenuContext::globalRenderer<OceanRenderer>(planet.get());
    const bool oceanOn = ocean && ocean->isEnabled();
    setVisible(mRenderOceanItem.get(), oceanOn);
    // CommandRenderOcean is carried out by the editor, which may never have been opened for this
    // planet, so it is told here which ocean is meant.
    if (oceanOn)
        mEditor.editOcean(planet.get(), ocean.get());
    setVisible(mStarRow.get(), bool(star));

    if (withHeight && mTopographyToggle) {
        // Each planet gets a command of its own, and the single toggle button is switched between
        // them. The number comes from the map's size, 0 for the first planet and 1 for the second,
        // and is not used twice because entries are not removed. The entry also holds the planet
        // itself, so its address remains a valid key.
        auto found = mTopographyActions.find(planet.get());
        if (found == mTopographyActions.end()) {
            const uint32_t symbol =
                MenuContext::indexedSymbol("TopographyAction", uint32_t(mTopographyActions.size()), true);
            mMenu.addCommand("Dummy", symbol, this, &ObjectPanel::topographyCommand);
            found = mTopographyActions.emplace(planet.get(), TopographyAction{symbol, planet}).first;
        }
        setUIUInt(mTopographyToggle.get(), UIAttrAction, found->second.symbol);
    }
    // Called for bodies without height as well, since it is what hides the toggle and the key for
    // them.
    refreshTopographyToggle(planet.get());

    // Hidden first and shown again only if a documentary is found, so no heading stands over an
    // empty list.
    setVisible(mDocumentarySpacer.get(), false);
    setVisible(mDocumentaryHeading.get(), false);
    setVisible(mDocumentaryList.get(), false);
    ZUtils::Ptr<DocumentaryManager> documentaries(kDocumentaryManagerClass);
    const uint32_t count = documentaries ? documentaries->getCount() : 0;
    for (uint32_t j = 0; j < count && mDocumentaryList; ++j) {
        ZUtils::Ptr<Documentary> documentary;
        // A documentary belongs to the object when both have the same clickable class.
        if (ZUtils::failed(documentaries->getDocumentary(j, documentary.put())) || !documentary ||
            documentary->getClickableClass() != clickable->getClickableClass())
            continue;
        ZUtils::Ptr<UIButton> item = mMenu.makeControl<UIButton>(kUIButtonClass, mDocumentaryList.get());
        if (!item)
            continue;
        // The symbol carries the documentary's index in the manager, not its place in this list:
        // matches at 1 and 4 give "Documentary1" and "Documentary4".
        mMenu.makeTextButton(item.get(), MenuContext::indexedSymbol("Documentary", j, true), documentary->getTitle(),
                             UIButton::Push);
        mDocumentaryItems.push_back(item);
    }
    if (!mDocumentaryItems.empty()) {
        setVisible(mDocumentarySpacer.get(), true);
        setVisible(mDocumentaryHeading.get(), true);
        setVisible(mDocumentaryList.get(), true);
    }
    mMenu.requestLayout();
}

void ObjectPanel::refreshTopographyToggle(Planet* planet)
{
    setVisible(mTopographyToggle.get(), false);
    showKey(mTopographyKey.get(), false);
    if (!planet || !planet->hasHeight())
        return;
    // Stays 0 when the query fails, which then counts as the view being off.
    uint32_t mode = 0;
    planet->getTopographyMode(&mode);
    setVisible(mTopographyToggle.get(), true);
    if (mTopographyToggle)
        mTopographyToggle->setValue(mode == 1);
    showKey(mTopographyKey.get(), mode == 1);
}

void ObjectPanel::updatePlanetState()
{
    uint32_t mode = 0;
    // Goes by the navigator's current planet, not the one in the panel, so the key can show while
    // the panel is closed.
    ZUtils::Ptr<Planet> planet = mMenu.currentPlanet();
    showKey(mTopographyKey.get(), planet && ZUtils::succeeded(planet->getTopographyMode(&mode)) && mode == 1);
}

ZUtils::Result ObjectPanel::topographyCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    // The map is keyed by planet, so the clicked symbol is looked up by going through the entries.
    for (auto& [key, action] : mTopographyActions) {
        if (action.symbol != symbol)
            continue;
        uint32_t mode = 0;
        action.planet->getTopographyMode(&mode);
        // Any mode other than 0 is switched to 0, and 0 to 1.
        action.planet->setTopographyMode(mode != 0 ? 0 : 1);
        refreshTopographyToggle(action.planet.get());
        break;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectPanel::heightScaleCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    ZUtils::Ptr<Planet> planet = mMenu.currentPlanet();
    if (!planet)
        return ZUtils::kSuccess;
    planet->setHeightScale(kHeightScales[symbol - CommandHeightScale1]);
    // Marks exactly the chosen scale and clears the other two, without reading the scale back from
    // the planet.
    for (uint32_t i = 0; i < 3; ++i)
        mMenu.setMark(CommandHeightScale1 + i, CommandHeightScale1 + i == symbol);
    return ZUtils::kSuccess;
}

void ObjectPanel::openAtPointer(ZShellExt::Event* event)
{
    ZUtils::Ptr<Clickable> current;
    ZUtils::Ptr<ZShell::ValueGenerator> point;
    ZMath::Vec2<float> at(0.0f, 0.0f);
    // The event must not be null: it is used without a test as soon as there is a current
    // clickable.
    if (!mMenu.navigator || !mPanel || ZUtils::failed(mMenu.navigator->getCurrentClickable(current.put())) ||
        !current || ZUtils::failed(event->getArgument(0, point.put())) || !point || ZUtils::failed(point->getVec2f(at)))
        return;
    // Whole units, and 18 above the pointer: a click at 300.7, 200.2 opens the panel at 300, 182.
    openAt(ZMath::Vec2<float>(std::floor(at.x), std::floor(at.y) - 18.0f), current.get());
}

void ObjectPanel::openAt(ZMath::Vec2<float> at, Clickable* clickable)
{
    if (!mPanel)
        return;
    setUIVec2f(mPanel.get(), UIAttrPosition, at);
    // The page is toggled only when hidden, as toggling an open one would close it. This has to
    // come before openObjectPanel(), which does not fill a panel at opacity 0.
    if (getUIFloat(mPanel.get(), UIAttrAlpha, 0.0f) <= 0.0f)
        mMenu.togglePage(PageObjectPanel);
    openObjectPanel(clickable);
}

} // namespace HV
