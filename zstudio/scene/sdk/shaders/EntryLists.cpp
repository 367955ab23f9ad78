/*
 * Builds pages whose controls carry the edited entry, and runs the tree lists that show the
 * entry's object. The page builder wraps the entry in one control per list description, and a list
 * handler gets it back from its control. Derived classes supply the rows, which are rebuilt in
 * full on each update. A handler that follows changes also updates when a message names its entry.
 */
#include "EntryLists.h"

#include <vector>

#include <QHeaderView>

#include "EntryGroup.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/StudioServices.h"

namespace ZStudio {

namespace {

class HeldEntryControlImpl final : public ForwardingControl<Control, EntryValue> {
public:
    HeldEntryControlImpl(ControlDesc* description, Entry* entry) : ForwardingControl(description), mEntry(entry) {}

    ZUtils::Result getEntry(Entry** out) override { return ZUtils::handOut(mEntry, out); }

private:
    ZUtils::Ptr<Entry> mEntry;
};

} // namespace

ZUtils::Ptr<Control> createHostControl(ControlDesc* description, Entry* entry)
{
    return ZUtils::Ptr<Control>(ZUtils::make<HeldEntryControlImpl>(description, entry));
}

ZUtils::Ptr<Entry> controlEntry(Control* control)
{
    ZUtils::Ptr<EntryValue> holder;
    ZUtils::Ptr<Entry> entry;
    if (control && ZUtils::succeeded(holder.query(control)))
        holder->getEntry(entry.put());
    return entry;
}

ZUtils::Result buildEntryListPage(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page,
                                  GroupDesc* description, std::initializer_list<ControlDesc*> lists)
{
    EntryGroup target(id, object, page, description);
    if (!target)
        return ZUtils::kSuccess;
    for (ControlDesc* list : lists)
        target.group()->addControl(createHostControl(list, target.entry()).get());
    target.addToPage();
    return ZUtils::kSuccess;
}

EntryListHandler::EntryListHandler(ZUtils::Unknown* parent, Control* control, const char* name,
                                   const QStringList& columns, const QList<int>& widths, bool followChanges)
    : ControlHandlerBase(control), mList(new QTreeWidget(parentWidgetOf(parent))), mFollowing(followChanges)
{
    // The counted pointer is a temporary released at the end of this statement, so mEntry takes no
    // share in keeping the entry alive.
    mEntry = controlEntry(control).get();
    mList->setObjectName(name);
    mList->setFixedHeight(90);
    mList->header()->setSortIndicatorShown(true);
    mList->sortByColumn(0, Qt::AscendingOrder);
    mList->setColumnCount(static_cast<int>(columns.size()));
    mList->setHeaderLabels(columns);
    for (int column = 0; column < widths.size(); ++column) {
        if (widths[column] >= 0)
            mList->setColumnWidth(column, widths[column]);
    }
    mList->setRootIsDecorated(false);
    mList->setAllColumnsShowFocus(true);
    installPopupHelp(mList.data());
    if (mFollowing)
        subscribeReceiver(this, true);
}

EntryListHandler::~EntryListHandler()
{
    if (mFollowing)
        subscribeReceiver(this, false);
    // If the parent widget has already deleted the list, the QPointer is null and this does
    // nothing, so the list is not deleted twice.
    delete mList.data();
}

void EntryListHandler::start()
{
    // Leads to the virtual fill(), which is still pure while this base is being constructed, so
    // the base constructor cannot do this itself.
    update();
}

ZUtils::Result EntryListHandler::update()
{
    if (!mList)
        return ZUtils::kSuccess;
    // Off while rows are added, since a sorting QTreeWidget moves items as they arrive; switching
    // it on again sorts the finished list once.
    mList->setSortingEnabled(false);
    mList->clear();
    if (mEntry)
        fill(mList.data());
    mList->setSortingEnabled(true);
    return ZUtils::kSuccess;
}

ZUtils::Result EntryListHandler::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    return receiveEntryChanged(message, mEntry, [this] { update(); });
}

} // namespace ZStudio
