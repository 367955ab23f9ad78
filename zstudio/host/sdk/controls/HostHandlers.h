// The Qt side of the host's controls: one handler per value shown, holding the
// widget that edits it (deleted with the handler). What the user enters is committed
// through the value, so that the host records it for undo: a spin box on Return or
// when it loses the focus, a slider while it is dragged (one step per drag, inside the
// action manager's merge bracket), a text on Return, a choice when it is picked.
#pragma once

#include <stdint.h>

#include <QPointer>
#include <QWidget>

#include "HostDescriptions.h"
#include "zsdescriptions/HandlerBases.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

class ControlGroupImpl;

// A value handler whose widget is a Qt widget made for it.
class WidgetValueHandler : public ZStudio::ValueHandlerImpl {
public:
    explicit WidgetValueHandler(ZStudio::Value* value) : ValueHandlerImpl(value) {}
    ~WidgetValueHandler() override;
    void* getWidget() override { return mWidget.data(); }
    // Read-only and disabled values, and the values of read-only entries, cannot be
    // edited.
    ZUtils::Result showState() override;

protected:
    // Makes the handler's widget (in `parent`), shows the value and its state.
    void adopt(QWidget* widget);
    // Commits the variant unless the handler is only showing a value.
    void commit(ZStudio::Variant* variant);

    QPointer<QWidget> mWidget;
    bool mShowing = false;
};

// The handler of a value description of that kind; kFailure for an unknown kind.
ZUtils::Result makeValueHandler(HandlerKind kind, ZStudio::Value* value, ZStudio::ValueDesc* description,
                                QWidget* parent, ZStudio::ControlHandler** out);

// The number of parts a value shows in expanded rows: a vector's component count, else 1.
uint32_t componentCount(ZStudio::Value* value);

// The handler of one component (by index) of a vector value: a spin box whose number
// replaces that component (one change); kFailure for another value or an index past
// its components.
ZUtils::Result makeComponentHandler(ZStudio::Value* value, ZStudio::ValueDesc* description, uint32_t index,
                                    QWidget* parent, ZStudio::ControlHandler** out);

// The handler of a group: a titled box with one row (label and widget) per control,
// each control's handler made with the flags.
ZUtils::Result makeGroupHandler(ZStudio::Control* group, QWidget* parent, ZStudio::ControlHandler** out,
                                uint32_t flags = 0);

} // namespace ZStudioHost
