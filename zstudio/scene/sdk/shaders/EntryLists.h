// Read-only lists of a page (a shader class's fields, a program's macros, a filter's
// comparators): the page's control that carries the edited entry, and the base of the
// handlers that show one list of the entry's object. A list handler fills its list
// when it is made and on every update; with `followChanges` it also fills it again
// when the host says that its entry changed.
//
//     auto control = ZStudio::createHostControl(fieldsDesc.get(), entry);
//     group->addControl(control.get());     // the description makes a FieldHandler
#pragma once

#include <stdint.h>

#include <initializer_list>

#include <QPointer>
#include <QStringList>
#include <QTreeWidget>

#include "zmessage/Receiver.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// A control holding the entry (counted) whose description makes its handler.
ZUtils::Ptr<Control> createHostControl(ControlDesc* description, Entry* entry);
// The entry a control carries (its EntryValue), counted; null without one.
ZUtils::Ptr<Entry> controlEntry(Control* control);
// The object's page of lists: a group of the description for the interface id that
// holds an entry control of each list description, in order. 0 also when the object is
// no entry, the page no group or the host makes none (no page is shown then).
ZUtils::Result buildEntryListPage(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page,
                                  GroupDesc* description, std::initializer_list<ControlDesc*> lists);

class EntryListHandler : public ControlHandlerBase<ZUtils::Implement<ControlHandler, ZMessage::Receiver>> {
public:
    // A list named `name` under the parent widget, with the columns (a width of -1
    // leaves it to the view) and a fixed height of 90.
    EntryListHandler(ZUtils::Unknown* parent, Control* control, const char* name, const QStringList& columns,
                     const QList<int>& widths, bool followChanges);
    ~EntryListHandler() override;

    void* getWidget() override { return mList.data(); }
    ZUtils::Result update() override;
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override;

protected:
    // Adds the object's rows to the emptied list.
    virtual void fill(QTreeWidget* list) = 0;
    // Fills the list first (a derived class calls it at the end of its constructor).
    void start();

    // Not held: the host keeps it while the page exists.
    Entry* mEntry = nullptr;
    QPointer<QTreeWidget> mList;

private:
    bool mFollowing;
};

// An entry list of the entry's object with interface I; it stays empty for an entry
// without one.
template <class I>
class ObjectListHandler : public EntryListHandler {
public:
    using EntryListHandler::EntryListHandler;

protected:
    // Adds the object's rows to the emptied list.
    virtual void fillFrom(I* object, QTreeWidget* list) = 0;

private:
    void fill(QTreeWidget* list) final
    {
        if (ZUtils::Ptr<I> object = entryObject<I>(mEntry))
            fillFrom(object.get(), list);
    }
};

} // namespace ZStudio
