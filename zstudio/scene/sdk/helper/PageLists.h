// What the editors' own list rows share: the objects a collector holds, the text a
// list shows for an object, and the row's widgets.
#pragma once

#include <vector>

#include <QHBoxLayout>
#include <QString>
#include <QTreeWidget>
#include <QWidget>

#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostWidgets.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// Every object of the collector, in order (none for a null collector).
std::vector<ZUtils::Ptr<ZUtils::Unknown>> collectedObjects(ZUtils::UnknownCollector* collector);

// The entries the host's entry manager lists for the interface id (those of the open
// databases whose objects have it), in its order; none without a manager.
std::vector<ZUtils::Ptr<Entry>> listedEntries(const ZUtils::UUID& iid);

// The name of the object's entry ("<unnamed>" for an empty one), "<embedded>" for an
// object stored inside its owner (no entry), "<null>" for none.
QString listedName(ZUtils::Unknown* object);

// A list row's widgets: a list of names ("Name") above a line that holds the host's
// widget of the row's "add" value and then the buttons the row adds to `buttons`.
struct ListRowWidgets {
    QWidget* box = nullptr;
    QTreeWidget* list = nullptr;
    QHBoxLayout* buttons = nullptr;
    // The handler of the "add" value's widget; null when the host made none.
    ZUtils::Ptr<ControlHandler> addHandler;
};

// The row named `rowName` in the parent, its list named `listName`.
ListRowWidgets makeListRow(QWidget* parent, const char* rowName, const char* listName, Value* add);

} // namespace ZStudio
