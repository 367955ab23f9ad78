// The marker labels: one command per clickable of the navigator that has a marker,
// named "MarkerLabel%d" after its index, and a label button in a marker panel that
// follows the marker. A click flies to the clickable, or opens the object panel beside
// the label when the camera is at it already.
#include <cmath>

#include "HalvoranUIImpl.h"
#include "hui/Layouts.h"
#include "menu/MarkerPanel.h"
#include "menu/MenuSymbols.h"
#include "navigator/Clickables.h"
#include "uihelp/UIAttributeAccess.h"

namespace HV {

namespace {

// The navigator's clickables; null when it has none.
ZUtils::Ptr<ClickableManager> clickablesOf(Navigator* navigator)
{
    // Stays null unless the navigator hands over a manager. A null navigator is accepted too, so
    // callers pass mNavigator unchecked.
    ZUtils::Ptr<ClickableManager> clickables;
    if (!navigator || ZUtils::failed(navigator->getClickableManager(clickables.put())))
        return nullptr;
    return clickables;
}

// Null for a null clickable as well as for one whose marker can't be had, so buildMarkerLabels can
// pass on whatever getClickable left in its pointer.
ZUtils::Ptr<Marker> markerOf(Clickable* clickable)
{
    ZUtils::Ptr<Marker> marker;
    if (!clickable || ZUtils::failed(clickable->getMarker(marker.put())))
        return nullptr;
    return marker;
}

} // namespace

ZUtils::Result HalvoranUIImpl::registerMarkerLabels()
{
    if (mMarkersRegistered)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ClickableManager> clickables = clickablesOf(mNavigator.get());
    if (!clickables)
        return ZUtils::kFailure;
    const uint32_t count = clickables->getClickableCount();
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::Ptr<Clickable> clickable;
        if (ZUtils::failed(clickables->getClickable(i, clickable.put())) || !clickable)
            return ZUtils::kFailure;
        // The index counts clickables, not markers: if only clickables 0 and 2 have markers, the
        // commands are MarkerLabel0 and MarkerLabel2. buildMarkerLabels and markerLabelCommand
        // count the same way, so the three loops must stay in step.
        if (ZUtils::Ptr<Marker> marker = markerOf(clickable.get()))
            addMenuCommand(marker->getLabel(), indexedSymbol("MarkerLabel", i, true),
                           &HalvoranUIImpl::markerLabelCommand);
    }
    // Set only after the whole loop, so a call that failed partway, or came before the navigator
    // had clickables, can be repeated.
    mMarkersRegistered = true;
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::buildMarkerLabels(UIControlContainer* container)
{
    ZUtils::Ptr<ClickableManager> clickables = clickablesOf(mNavigator.get());
    if (!mNavigator || !container)
        return ZUtils::kFailure;
    // Having no clickables is no failure here: the loop runs zero times and the container stays as
    // it was.
    const uint32_t count = clickables ? clickables->getClickableCount() : 0;
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::Ptr<Clickable> clickable;
        clickables->getClickable(i, clickable.put());
        ZUtils::Ptr<Marker> marker = markerOf(clickable.get());
        if (!marker)
            continue;
        ZUtils::Ptr<MarkerPanel> panel = makeControl<MarkerPanel>(kMarkerPanelClass, container);
        if (!panel)
            continue;
        if (container == mRoot.get())
            keepOverlay(panel.get());
        ZUtils::Ptr<UILayout> layout(kSingleChildLayoutClass);
        panel->setLayout(layout.get());
        // Only a starting value: MarkerPanelImpl::draw replaces it with the fade of the marker's
        // markup.
        setUIFloat(panel.get(), UIAttrAlpha, 1.0f);
        // The panel needs its marker for its margins, frame, fade and position; MarkerPanelImpl
        // draws nothing without one.
        panel->setMarker(marker.get());
        ZUtils::Ptr<UIButton> label = makeControl<UIButton>(kUIButtonClass, panel.get());
        if (!label)
            continue;
        makeButton(label.get(), indexedSymbol("MarkerLabel", i, true), UIButton::RemoteDriven);
        // A minimal width with the text set again widens the button to fit its text.
        const ZMath::Vec2<float> size = getUIVec2f(label.get(), UIAttrSize);
        // The height is cut to three quarters in the same step: a button 40 high becomes 30 high.
        setUIVec2f(label.get(), UIAttrSize, ZMath::Vec2<float>(0.0001f, size.y * 0.75f));
        const std::string text = label->getLabel();
        label->setLabel(text.c_str());
        const ZMath::Vec2<float> fitted = getUIVec2f(label.get(), UIAttrSize);
        // Rounded up, not to the nearest, so the text keeps the room it was fitted to: 57.2 by
        // 22.5 becomes 58 by 23.
        setUIVec2f(label.get(), UIAttrSize, ZMath::Vec2<float>(std::ceil(fitted.x), std::ceil(fitted.y)));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result HalvoranUIImpl::markerLabelCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event)
{
    ZUtils::Ptr<ClickableManager> clickables = clickablesOf(mNavigator.get());
    const uint32_t count = clickables ? clickables->getClickableCount() : 0;
    ZUtils::Ptr<Clickable> clickable;
    // Works back from the symbol to the index by comparing names. The symbols are looked up
    // without being created, so a click adds no new names.
    for (uint32_t i = 0; i < count && !clickable; ++i)
        if (indexedSymbol("MarkerLabel", i, false) == symbol)
            clickables->getClickable(i, clickable.put());
    if (!clickable)
        return ZUtils::kSuccess;
    // Without an event, or without its argument 1, the click counts as button 0.
    int32_t button = 0;
    ZUtils::Ptr<ZShell::ValueGenerator> argument;
    if (event && ZUtils::succeeded(event->getArgument(1, argument.put())) && argument)
        button = argument->getInt();
    ZUtils::Ptr<Clickable> current;
    // mNavigator can't be null here: a clickable was found, and that takes a manager from the
    // navigator.
    mNavigator->getCurrentClickable(current.put());
    // Button 1 opens the object panel wherever the camera is, button 0 only for the current
    // clickable. Other clicks fly there.
    if (button == 1 || (button == 0 && current.get() == clickable.get())) {
        ZUtils::Ptr<UIControlContainer> parent;
        if (clicked && mObjectPanel && ZUtils::succeeded(clicked->getParent(parent.put())) && parent) {
            const ZMath::Vec2<float> at = getUIVec2f(parent.get(), UIAttrPosition);
            // The clicked button's parent is the marker panel. With that panel at (300, 200) and
            // 80 wide, the object panel goes to (380, 200), against its right edge.
            setUIVec2f(mObjectPanel.get(), UIAttrPosition,
                       ZMath::Vec2<float>(at.x + getUIVec2f(parent.get(), UIAttrSize).x, at.y));
        }
        // Toggled only while hidden, since toggling a page that shows would close it.
        if (mObjectPanel && getUIFloat(mObjectPanel.get(), UIAttrAlpha, 0.0f) <= 0.0f)
            togglePage(PageObjectPanel);
        openObjectPanel(clickable.get());
        return ZUtils::kSuccess;
    }
    return mNavigator->goToTarget(clickable.get());
}

} // namespace HV
