/*
 * Puts a clickable label on each marker of the navigator and answers its clicks with a flight or
 * the object panel. buildLayer() comes first and puts an empty container into the root;
 * buildMarkerLabels() then registers the commands once and fills the layer with a panel and a
 * button per marker. What ties these steps together is the clickable's index in the navigator's
 * list: it forms the symbol at registration, on the button and again in labelCommand(), so the
 * list must keep its order once the commands exist. Clickables are fetched from the navigator on
 * each call and not kept.
 */
#include <cmath>

#include "MarkerLabels.h"
#include "hui/Layouts.h"
#include "menu/MarkerPanel.h"
#include "menu/MenuSymbols.h"
#include "navigator/Clickables.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UIControlContainerBaseExt.h"

namespace HV {

namespace {

// The navigator's clickables; null when it has none.
ZUtils::Ptr<ClickableManager> clickablesOf(Navigator* navigator)
{
    // A missing navigator and a failed query both end as null, so callers have one case to test.
    ZUtils::Ptr<ClickableManager> clickables;
    if (!navigator || ZUtils::failed(navigator->getClickableManager(clickables.put())))
        return nullptr;
    return clickables;
}

// The container of the marker panels: no size of its own, so that the pointer reaches
// every label on the screen, and it takes no press or click itself, so that one on no
// label goes on to what lies under the layer (the root's own background click).
class MarkerLayer final : public UIControlContainerBaseExt<UIControlContainer> {
public:
    MarkerLayer()
    {
        mSize = ZMath::Vec2<float>(0.0f, 0.0f);
        mConsumesPointer = false;
    }
};

// Accepts null and answers null for it, which lets buildLabels() pass on whatever getClickable()
// left without checking that call's result.
ZUtils::Ptr<Marker> markerOf(Clickable* clickable)
{
    ZUtils::Ptr<Marker> marker;
    if (!clickable || ZUtils::failed(clickable->getMarker(marker.put())))
        return nullptr;
    return marker;
}

} // namespace

MarkerLabels::MarkerLabels(MenuContext& menu, ObjectPanel& objectPanel) : mMenu(menu), mObjectPanel(objectPanel) {}

void MarkerLabels::buildLayer(UIControlContainer* root)
{
    ZUtils::Ptr<UIControlContainer> layer = ZUtils::make<MarkerLayer>();
    if (!root || ZUtils::failed(root->addControl(layer.get())))
        return;
    // Kept only once the root has taken the layer. Otherwise mLayer stays null and
    // buildMarkerLabels() falls back to the container it is given.
    mLayer = layer;
    mMenu.keepOverlay(mLayer.get());
}

void MarkerLabels::buildMarkerLabels(UIControlContainer* container)
{
    // mRegistered guards only the commands: each call that gets past this test makes a new set of
    // panels.
    if (ZUtils::succeeded(registerMarkerLabels()))
        buildLabels(mLayer ? mLayer.get() : container);
}

ZUtils::Result MarkerLabels::registerMarkerLabels()
{
    if (mRegistered)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ClickableManager> clickables = clickablesOf(mMenu.navigator.get());
    if (!clickables)
        return ZUtils::kFailure;
    const uint32_t count = clickables->getClickableCount();
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::Ptr<Clickable> clickable;
        // A gap in the list ends the attempt with mRegistered still false, so the next call starts
        // over from index 0, commands added so far included.
        if (ZUtils::failed(clickables->getClickable(i, clickable.put())) || !clickable)
            return ZUtils::kFailure;
        // The index counts clickables, not markers: with markers on clickables 0 and 2 the names
        // are "MarkerLabel0" and "MarkerLabel2".
        if (ZUtils::Ptr<Marker> marker = markerOf(clickable.get()))
            mMenu.addCommand(marker->getLabel(), MenuContext::indexedSymbol("MarkerLabel", i, true), this,
                             &MarkerLabels::labelCommand);
    }
    mRegistered = true;
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerLabels::buildLabels(UIControlContainer* container)
{
    ZUtils::Ptr<ClickableManager> clickables = clickablesOf(mMenu.navigator.get());
    if (!mMenu.navigator || !container)
        return ZUtils::kFailure;
    const uint32_t count = clickables ? clickables->getClickableCount() : 0;
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::Ptr<Clickable> clickable;
        clickables->getClickable(i, clickable.put());
        ZUtils::Ptr<Marker> marker = markerOf(clickable.get());
        if (!marker)
            continue;
        ZUtils::Ptr<MarkerPanel> panel = mMenu.makeControl<MarkerPanel>(kMarkerPanelClass, container);
        if (!panel)
            continue;
        // Panels in the layer need no such call of their own, since buildLayer() made it for the
        // layer as a whole.
        if (container == mMenu.root.get())
            mMenu.keepOverlay(panel.get());
        ZUtils::Ptr<UILayout> layout(kSingleChildLayoutClass);
        panel->setLayout(layout.get());
        setUIFloat(panel.get(), UIAttrAlpha, 1.0f);
        panel->setMarker(marker.get());
        // The button is the panel's child, and labelCommand() relies on that: it takes the clicked
        // control's parent to find where the label stands.
        ZUtils::Ptr<UIButton> label = mMenu.makeControl<UIButton>(kUIButtonClass, panel.get());
        if (!label)
            continue;
        mMenu.makeButton(label.get(), MenuContext::indexedSymbol("MarkerLabel", i, true), UIButton::RemoteDriven);
        // A minimal width with the text set again widens the button to fit its text.
        const ZMath::Vec2<float> size = getUIVec2f(label.get(), UIAttrSize);
        setUIVec2f(label.get(), UIAttrSize, ZMath::Vec2<float>(0.0001f, size.y * 0.75f));
        // Copied first, because the pointer from getLabel() may lead into the very text that
        // setLabel() replaces.
        const std::string text = label->getLabel();
        label->setLabel(text.c_str());
        const ZMath::Vec2<float> fitted = getUIVec2f(label.get(), UIAttrSize);
        // Rounded up to whole units, so that the text still fits: a width of 57.3 becomes 58.
        setUIVec2f(label.get(), UIAttrSize, ZMath::Vec2<float>(std::ceil(fitted.x), std::ceil(fitted.y)));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerLabels::labelCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event)
{
    ZUtils::Ptr<ClickableManager> clickables = clickablesOf(mMenu.navigator.get());
    const uint32_t count = clickables ? clickables->getClickableCount() : 0;
    ZUtils::Ptr<Clickable> clickable;
    // Searches for the index whose symbol was clicked and stops at the first clickable obtained. A
    // symbol that matches none is ignored with success.
    for (uint32_t i = 0; i < count && !clickable; ++i)
        if (MenuContext::indexedSymbol("MarkerLabel", i, false) == symbol)
            clickables->getClickable(i, clickable.put());
    if (!clickable)
        return ZUtils::kSuccess;
    // Stays 0 when there is no event or no argument, so such a call counts as a plain click.
    int32_t button = 0;
    ZUtils::Ptr<ZShell::ValueGenerator> argument;
    if (event && ZUtils::succeeded(event->getArgument(1, argument.put())) && argument)
        button = argument->getInt();
    ZUtils::Ptr<Clickable> current;
    // The navigator needs no null test here, as the clickable above can only have come from it.
    mMenu.navigator->getCurrentClickable(current.put());
    if (button == 1 || (button == 0 && current.get() == clickable.get())) {
        ZUtils::Ptr<UIControlContainer> parent;
        // The fallback when the label has no parent to measure from: the place where the object
        // panel is now.
        ZMath::Vec2<float> beside =
            mObjectPanel.panel() ? getUIVec2f(mObjectPanel.panel(), UIAttrPosition) : ZMath::Vec2<float>(0.0f, 0.0f);
        if (clicked && ZUtils::succeeded(clicked->getParent(parent.put())) && parent) {
            const ZMath::Vec2<float> at = getUIVec2f(parent.get(), UIAttrPosition);
            // The right edge of the marker panel: one at 300, 200 with a width of 80 opens the
            // object panel at 380, 200.
            beside = ZMath::Vec2<float>(at.x + getUIVec2f(parent.get(), UIAttrSize).x, at.y);
        }
        mObjectPanel.openAt(beside, clickable.get());
        return ZUtils::kSuccess;
    }
    return mMenu.navigator->goToTarget(clickable.get());
}

} // namespace HV
