/*
 * Builds the page that lists a connection's points, and the connection's context menu. The
 * description creates the page and the "Points" control, whose handler owns a PointList and
 * refills it from the control's entry on every update. Rows are rebuilt from scratch each time and
 * carry their ids as numbers beside the shown texts, for sorting. The menu runs the remove command
 * instead of changing anything itself.
 */
#include "ConnectionPage.h"

#include "classes/PlanClassDescs.h"
#include "common/PlanContext.h"
#include "common/PlanMenus.h"
#include "element/ElementActions.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplandesignprops/ConnectionHandler.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace ZShowPlan {

namespace ConnectionHelpers {

namespace {

// Rows sort their id columns as unsigned numbers, the others as texts.
class PointItem final : public QTreeWidgetItem {
public:
    PointItem(QTreeWidget* list, uint32_t pointId, uint32_t connectorId)
        : QTreeWidgetItem(list), mPointId(pointId), mConnectorId(connectorId)
    {}
    // As texts "10" would come before "9"; comparing the stored numbers puts 9 first. An
    // unattached point's -1 is 4294967295 when unsigned and so ends up last in ascending order.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const auto* point = dynamic_cast<const PointItem*>(&other);
        // An item outside a tree has no sort column and compares by the first one.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (point && column == PointList::kIdColumn)
            return mPointId < point->mPointId;
        if (point && column == PointList::kConnectorIdColumn)
            return mConnectorId < point->mConnectorId;
        return QTreeWidgetItem::operator<(other);
    }

private:
    uint32_t mPointId;
    uint32_t mConnectorId;
};

} // namespace

// The labels and widths follow the order of the Column enum, so a new column needs a change in all
// three and in the count.
PointList::PointList(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName("pointList");
    setColumnCount(5);
    setHeaderLabels({tr("Id"), tr("Name"), tr("Element"), tr("Conn. Name"), tr("Conn. Id")});
    const int widths[] = {50, 50, 150, 50, 50};
    for (int column = 0; column < 5; ++column)
        setColumnWidth(column, widths[column]);
    setSortingEnabled(true);
    sortByColumn(kIdColumn, Qt::AscendingOrder);
    setRootIsDecorated(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Clears first, so an entry with no connection behind it leaves an empty list, not the rows of an
// earlier one.
void PointList::fill(ZStudio::Entry* entry)
{
    clear();
    ZUtils::Ptr<Connection> connection = ZStudio::entryObject<Connection>(entry);
    ZUtils::Ptr<ZUtils::UInt32Collector> ids;
    if (!connection || ZUtils::failed(connection->getPointIds(ids.put())) || !ids)
        return;
    ZUtils::forEachItem(ids.get(), [&](uint32_t pointId) {
        ZUtils::Ptr<Element> element;
        // Preset so that a point whose lookup sets nothing counts as unattached.
        uint32_t connectorId = kNoPoint;
        connection->getPoint(pointId, element.put(), &connectorId);
        auto* row = new PointItem(this, pointId, connectorId);
        row->setText(kIdColumn, QString::number(pointId));
        if (const char* name = connection->getPointName(pointId))
            row->setText(kNameColumn, QString::fromUtf8(name));
        // Without an element entry only the id and name are shown. The return ends this row alone;
        // the walk goes on with the next point.
        ZUtils::Ptr<ZStudio::Entry> elementEntry = ZStudio::findEntry(element.get());
        if (!elementEntry)
            return;
        row->setText(kElementColumn, QString::fromUtf8(elementEntry->getName()));
        ZUtils::Ptr<Connector> connector;
        element->getConnector(connectorId, connector.put());
        // The connector's name may be missing; the id is shown all the same.
        if (connector && connector->getName())
            row->setText(kConnectorNameColumn, QString::fromUtf8(connector->getName()));
        row->setText(kConnectorIdColumn, QString::number(connectorId));
    });
}

PointsHandlerImpl::PointsHandlerImpl(ZUtils::Unknown*, ZStudio::Control* control)
    : ControlHandlerBase(control), mList(new PointList(nullptr))
{
    // Only an EntryControl can supply the entry; with another control mEntry stays null.
    if (auto* shown = dynamic_cast<EntryControl*>(control))
        mEntry = shown->entry();
    mList->setFixedHeight(90);
    installPopupHelp(mList.data());
    update();
}

PointsHandlerImpl::~PointsHandlerImpl()
{
    // The QPointer turns null if Qt has already destroyed the list with its parent widget, and the
    // delete then does nothing.
    delete mList.data();
}

ZUtils::Result PointsHandlerImpl::update()
{
    // The widget may be gone before the handler, in which case there is nothing to refresh.
    if (mList)
        mList->fill(mEntry);
    return ZUtils::kSuccess;
}

} // namespace ConnectionHelpers

ConnectionDescImpl::ConnectionDescImpl()
{
    describeInterface(*this, Connection::kIID, "Connection", "Connects different Element Connectors together", nullptr);
    mPage = ZStudio::createPageDesc("Connection", nullptr, nullptr, "zstudio/showplan/design/connection");
    mPoints = ZUtils::make<ConnectionHelpers::PointsDescImpl>("Points");
}

// Computed once, on the first call. The name is an input to the id, so it must stay as it is for
// the id to stay the same.
const ZUtils::UUID& ConnectionDescImpl::classId()
{
    static const ZUtils::UUID sId = ZStudio::descriptionClassId(Connection::kIID, "ZShowPlan::ConnectionDescImpl");
    return sId;
}

ZUtils::Result ConnectionDescImpl::createControls(ZUtils::Unknown* object, ZUtils::Unknown* page)
{
    return addEntryControlGroup(object, page, mPage.get(), Connection::kIID, mPoints.get());
}

// Without an object the base class decides. An object that is no connection entry, or a missing
// menu, adds nothing and still counts as success.
ZUtils::Result ConnectionDescImpl::addContextCommands(ZUtils::Unknown* object, ZStudio::ContextMenu* menu)
{
    if (!object)
        return InterfaceDescBase::addContextCommands(object, menu);
    const ZUtils::Ptr<ZStudio::Entry> entry = menuTargetOf<Connection>(object, menu).entry;
    if (!entry)
        return ZUtils::kSuccess;
    addSeparator(menu);
    addZoomEntries(menu, entry.get());
    // For a connection that cannot be changed the entry is shown but disabled.
    addCommandEntry(menu, kRemoveConnectionCmdClass, ZStudio::makeCommandContext(kConnectionArg, entry.get()).get(),
                    "Delete Connection", isWritable(entry.get()));
    return ZUtils::kSuccess;
}

} // namespace ZShowPlan
