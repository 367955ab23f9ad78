// A timeline diagram's gestures: the item under the pointer highlighted with its tool
// tip, a press on a selected item turned into the drag editor that fits the tool on
// and the part pressed, the moves fed to that editor until the release, and the
// diagram's own keys. It keeps the gesture's state (the hovered item, the active
// editor, the guides it hid) and sees the diagram only through `TimelineDiagram`.
#pragma once

#include <stdint.h>

#include <optional>

#include "GestureTools.h"
#include "zscene/Intersection.h"
#include "zsdescriptions/HostKeyBindings.h"
#include "zsdescriptions/HostServices.h"
#include "zsshowplandiagram/DiagramEditors.h"
#include "zsshowplandiagram/DiagramItems.h"
#include "zsshowplandiagram/TimelineDiagram.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class DiagramGestureController {
public:
    explicit DiagramGestureController(TimelineDiagram& diagram);

    // A press that may start a drag: a plain press of the first button on an item whose
    // entry is in the host's selection.
    struct Press {
        ZUtils::Ptr<SelectionService> selection;
        ZMath::Vec2<int32_t> pixel;
        ZMath::Vec2<float> point;
        ZUtils::Ptr<ZScene::Intersection> hit;
        ZUtils::Ptr<DiagramItem> item;
    };

    // Whether any of the tools the gestures follow is on.
    bool anyToolOn() const { return mTools.anyOn(); }
    // Hand the event to the active editor or to the hovered item, when there is one;
    // true when it marked the event handled.
    bool passToEditor(int32_t kind, ViewportEvent* event, ZUtils::Unknown* object);
    bool passToHovered(int32_t kind, ViewportEvent* event, ZUtils::Unknown* object);

    // Follows the pointer for enter, leave and move events.
    void trackHover(int32_t kind, ViewportEvent* event);
    // Switches the hovered item's highlighting off and clears the tool tip.
    void dropHover();
    // The items went: the hovered one is let go as it is, and the tool tip, which
    // described an item, is cleared.
    void forgetHover();

    // The remove-selection and layout keys; true when the key was one of them.
    bool runShortcut(ZUtils::Unknown* event);

    // The press when it may start a drag (the previous editor then let go).
    std::optional<Press> takePress(ViewportEvent* event);
    // The editor the tool on asks for at the press, begun; null for none.
    ZUtils::Ptr<DiagramEditor> chooseEditor(const Press& press);
    // Makes the editor the active one: hides the guides it asks to be hidden and
    // captures the pointer for the diagram.
    void beginGesture(ZUtils::Ptr<DiagramEditor> editor, ViewportEvent* event, ZUtils::Unknown* grab);
    // A pointer move while an editor is active drags it.
    void dragEditor(int32_t kind, ViewportEvent* event, ZUtils::Unknown* object);
    // The first button's release ends the drag: the guides shown again, the pointer
    // let go and the editor with it (which records its step).
    void endGesture(ViewportEvent* event, ZUtils::Unknown* grab);

private:
    void followPointer(ViewportEvent* event);
    void setToolTip(const char* text);
    ZUtils::Ptr<TimelineDiagramView> view();
    // While the drag lasts (on), the guides the editor asks to be hidden are hidden and
    // the pointer is captured for the diagram; after it (off) both are given back.
    void holdDrag(bool on, ZUtils::Unknown* grab);
    // An editor of the class, given the diagram, set up and begun at the press; null
    // when the class cannot be made.
    template <class I, class SetUp>
    ZUtils::Ptr<I> begun(const ZUtils::UUID& classId, const Press& press, SetUp setUp);

    TimelineDiagram& mDiagram;
    ZUtils::Ptr<TimelineDiagramItem> mHovered;
    ZUtils::Ptr<DiagramEditor> mEditor;
    // Whether the view showed its vertical guide and time axis when the editor began.
    bool mGuideShown = false;
    bool mAxisShown = false;
    GestureTools mTools;
    // The host's bindings of the keys the diagram acts on (null when the host has none).
    ZUtils::Ptr<KeyBinding> mRemoveSelectionKey;
    ZUtils::Ptr<KeyBinding> mLayoutKey;
};

} // namespace ZStudio
