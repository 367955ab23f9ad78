/*
 * Fills a tree from the connectors of the element behind mEntry and turns cell edits and the
 * Delete key into changes of the plan. refresh() builds the rows; onChanged() and keyPressEvent()
 * find the connector again through the point id kept in the row, pass the change to a command or
 * the element service, and then rebuild. The rows hold ids and text but no plan objects.
 * setEntry() only stores the entry, so refresh() has to follow it before the rows match the new
 * element.
 */
#include "ConnectorList.h"

#include <QKeyEvent>
#include <memory>
#include <vector>

#include "ElementActions.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zsframework/Actions.h"
#include "zsframework/CommandContexts.h"
#include "zsshowplanbase/PlanWalk.h"
#include "zsshowplandesignprops/ElementHandler.h"
#include "zsshowplandesignprops/TimeConnectorHandler.h"

namespace ZShowPlan::ElementHelpers {

namespace {

// The row's connector point id (connection rows keep none).
constexpr int kPointRole = Qt::UserRole;

// Creates the command and its executor from their class ids and answers kFailure when either is
// not to be had. onChanged() drops the result, because the refresh() after it shows whether the
// edit took.
ZUtils::Result runCommand(const ZUtils::UUID& commandClass, ZMessage::Message* context)
{
    ZUtils::Ptr<ZStudio::Command> command(commandClass);
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    return command && executor ? executor->execute(command.get(), context) : ZUtils::kFailure;
}

} // namespace

ConnectorList::ConnectorList(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(6);
    setHeaderLabels({tr("Id"), tr("Name"), tr("Time"), tr("Connection"), tr("Point Id"), tr("Point Name")});
    for (int column = 0; column < 6; ++column)
        setColumnWidth(column, column == kNameColumn ? 75 : 50);
    setRootIsDecorated(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    connect(this, &QTreeWidget::itemChanged, this, &ConnectorList::onChanged);
}

QString ConnectorList::timeText(Time time)
{
    if (!time.isSet())
        return tr("unset");
    // Six significant digits without trailing zeros: 12.3456789 s shows as 12.3457 and 1.5 s as
    // 1.5.
    return QString::number(static_cast<double>(time.value()) / Time::kPerSecond, 'g', 6);
}

void ConnectorList::refresh()
{
    // Filling a row emits itemChanged as a user's edit does; without this flag onChanged() would
    // run commands for the rows being built.
    mFilling = true;
    clear();
    ZUtils::Ptr<Element> element = ZStudio::entryObject<Element>(mEntry.get());
    for (const ZUtils::Ptr<Connector>& connector : connectorsOf(element.get())) {
        auto* row = new QTreeWidgetItem(this);
        row->setData(kIdColumn, kPointRole, connector->getPointId());
        row->setText(kIdColumn, QString::number(connector->getPointId()));
        row->setText(kNameColumn, QString::fromUtf8(connector->getName() ? connector->getName() : ""));
        ZUtils::Ptr<TimeConnector> timed;
        if (ZUtils::succeeded(timed.query(connector.get())) && timed) {
            Time time = Time::unset();
            timed->getTime(&time);
            row->setText(kTimeColumn, timeText(time));
        }
        // Tree items are not editable by default, so connection rows stay read-only. The flag
        // opens every column of the row; onChanged() acts on name and time alone, and its
        // refresh() replaces what was typed elsewhere.
        if (connector->isRenamable() || timed)
            row->setFlags(row->flags() | Qt::ItemIsEditable);
        for (const auto& [connection, end] : connectionsOf(connector.get())) {
            auto* child = new QTreeWidgetItem(row);
            ZUtils::Ptr<ZStudio::Entry> connectionEntry = ZStudio::findEntry(connection.get());
            if (connectionEntry)
                child->setText(kConnectionColumn, QString::fromUtf8(connectionEntry->getName()));
            child->setText(kPointIdColumn, QString::number(end));
            if (const char* name = connection->getPointName(end))
                child->setText(kPointNameColumn, QString::fromUtf8(name));
        }
        row->setExpanded(true);
    }
    mFilling = false;
}

void ConnectorList::onChanged(QTreeWidgetItem* item, int column)
{
    if (mFilling || item->parent())
        return;
    // The id comes from the stored data and not from the cell's text, so typing over the Id cell
    // cannot point the edit at another connector.
    ZUtils::Ptr<Connector> connector =
        connectorAt(ZStudio::entryObject<Element>(mEntry.get()).get(), item->data(kIdColumn, kPointRole).toUInt());
    ZMessage::CMessage context;
    if (!connector || !context)
        return;
    context->setType(ZStudio::kCommandContextMessage);
    context->addObjectField(kConnectorArg, connector.get());
    if (column == kNameColumn) {
        ZUtils::Ptr<ZStudio::TextValue> name(ZStudio::kTextValueClass);
        // The service may adapt the name: one already used in the element comes back with a number
        // behind it, which the refresh() below then shows.
        if (name && ZUtils::succeeded(name->setText(item->text(kNameColumn).toUtf8().constData()))) {
            context->addObjectField(kNameArg, name.get());
            runCommand(kRenameConnectorCmdClass, context.get());
        }
    } else if (column == kTimeColumn) {
        bool number = false;
        // "2.5" gives 2.5 seconds; "unset" or other text is no number, so no command runs and the
        // old time returns.
        const float seconds = item->text(kTimeColumn).toFloat(&number);
        if (number) {
            context->addFloatField(kTimeSecondsArg, seconds);
            runCommand(kChangeTimeCmdClass, context.get());
        }
    }
    // What the plan holds now: a refused edit shows the old text again.
    refresh();
}

void ConnectorList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Delete || event->modifiers() != Qt::NoModifier) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    ZUtils::Ptr<Element> element = ZStudio::entryObject<Element>(mEntry.get());
    std::vector<ZUtils::Ptr<Connector>> doomed;
    const QList<QTreeWidgetItem*> selected = selectedItems();
    for (QTreeWidgetItem* item : selected) {
        if (QTreeWidgetItem* parent = item->parent()) {
            // A connection row goes with its connector's row, else nothing is deleted.
            if (!selected.contains(parent))
                return;
            continue;
        }
        // Every connector is looked up and checked before the first one is removed, so a single
        // missing or undeletable one stops the deletion with the plan unchanged.
        ZUtils::Ptr<Connector> connector = connectorAt(element.get(), item->data(kIdColumn, kPointRole).toUInt());
        if (!connector || !connector->isDeletable())
            return;
        doomed.push_back(connector);
    }
    if (doomed.empty())
        return;
    ZUtils::Ptr<ElementHandler> handler(kElementHandlerClass);
    if (!handler)
        return;
    {
        // Several connectors are one step; one is the service's own "Remove Connector".
        std::unique_ptr<ZStudio::CompoundStep> step;
        if (doomed.size() > 1)
            step = std::make_unique<ZStudio::CompoundStep>("Delete Connectors");
        // The first failure ends the loop and leaves the outer step uncommitted. The block closes
        // that step before refresh() reads the plan.
        bool removed = true;
        for (const ZUtils::Ptr<Connector>& connector : doomed)
            if (ZUtils::failed(handler->removeConnector(connector.get()))) {
                removed = false;
                break;
            }
        if (step && removed)
            step->commit();
    }
    refresh();
}

} // namespace ZShowPlan::ElementHelpers
