// The "Connection" page of every plan connection: its one control, "Points", lists the
// connection's points (id and name) with the element and the connector each is
// attached to; the page only shows, changes go through the connection commands. The
// description's context menu offers zoom and "Delete Connection".
#pragma once

#include <QPointer>
#include <QTreeWidget>

#include "common/EntryControl.h"
#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostControls.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZShowPlan {

namespace ConnectionHelpers {

// Columns "Id", "Name", "Element", "Conn. Name", "Conn. Id", sorted by a click on a
// header; the ids sort as unsigned numbers (an unattached point, -1, last).
class PointList final : public QTreeWidget {
public:
    enum Column { kIdColumn, kNameColumn, kElementColumn, kConnectorNameColumn, kConnectorIdColumn };
    explicit PointList(QWidget* parent);
    // Rebuilds the rows from the connection of the entry (none for another object).
    void fill(ZStudio::Entry* entry);
};

class PointsHandlerImpl final : public ZStudio::ControlHandlerBase<ZUtils::Implement<ZStudio::ControlHandler>> {
public:
    PointsHandlerImpl(ZUtils::Unknown* parent, ZStudio::Control* control);
    ~PointsHandlerImpl() override;
    void* getWidget() override { return mList.data(); }
    ZUtils::Result update() override;

private:
    // Not held: the control keeps it.
    ZStudio::Entry* mEntry = nullptr;
    QPointer<PointList> mList;
};

using PointsDescImpl = EntryControlDesc<PointsHandlerImpl>;

} // namespace ConnectionHelpers

class ConnectionDescImpl final : public ZStudio::InterfaceDescBase {
public:
    ConnectionDescImpl();
    // The description's own class id, name-based on the Connection interface.
    static const ZUtils::UUID& classId();
    ZUtils::Result createControls(ZUtils::Unknown* object, ZUtils::Unknown* page) override;
    ZUtils::Result addContextCommands(ZUtils::Unknown* object, ZStudio::ContextMenu* menu) override;

private:
    ZUtils::Ptr<ZStudio::GroupDesc> mPage;
    ZUtils::Ptr<ConnectionHelpers::PointsDescImpl> mPoints;
};

} // namespace ZShowPlan
