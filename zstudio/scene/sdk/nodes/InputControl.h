// The "Inputs" row of the Node page: a list of the node's inputs ("nodeInputList"),
// each shown as its attribute name and slot with, when it is bound, the rows "Node"
// (the source's name) and "Attribute" (the source attribute and slot) under it, else
// "<not attached>"; and the button "New Input", which asks for a name and a slot in
// the New Input dialog. The row's context menu offers, under "Modify", "No Input" and
// the attributes of the nodes of the node's container that may feed it (not the node
// itself nor the nodes it feeds; for a bound input only attributes of the bound one's
// type). Every choice goes through applyConnection and is one undo step; the list
// is rebuilt whenever the host says that the node's inputs changed.
#pragma once

#include <stdint.h>

#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include "InputConnections.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsframework/SimpleControlDesc.h"
#include "zutils/Implement.h"

namespace ZStudio::StdObjNodeHelpers {

class InputControlHandlerImpl final : public ControlHandlerBase<ZUtils::Implement<ControlHandler, ZMessage::Receiver>> {
public:
    static constexpr const char* kListName = "nodeInputList";
    static constexpr const char* kMenuName = "zstudio:node.menu.input";

    InputControlHandlerImpl(ZUtils::Unknown* parent, Control* control, int32_t option);
    ~InputControlHandlerImpl() override;

    void* getWidget() override { return mBox.data(); }
    ZUtils::Result update() override;
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override;

    // Fills the menu of the row (an input row or one under it) with its commands.
    void addInputCommands(QMenu* menu, QTreeWidgetItem* row);

    // The row's menu at the point of the list (nothing off the rows).
    void onContextMenuRequested(const QPoint& point);
    // The New Input dialog, then the new input (unbound) as one undo step.
    void onNewInput();

private:
    void refreshSubRows();

    ZUtils::Ptr<Entry> mEntry;
    QPointer<QWidget> mBox;
    QPointer<QTreeWidget> mList;
    QPointer<QPushButton> mButton;
};

using InputControlDescImpl = SimpleControlDesc<InputControlHandlerImpl>;

} // namespace ZStudio::StdObjNodeHelpers
