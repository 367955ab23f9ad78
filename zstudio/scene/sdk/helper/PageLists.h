// What the editors' own list rows share: the objects a collector holds, the text a
// list shows for an object, and the parent handed to the host for the widget of a
// value that a row holds itself (its "add" choice).
#pragma once

#include <vector>

#include <QString>
#include <QWidget>

#include "zsdescriptions/HostWidgets.h"
#include "zutils/Collectors.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// Every object of the collector, in order (none for a null collector).
std::vector<ZUtils::Ptr<ZUtils::Unknown>> collectedObjects(ZUtils::UnknownCollector* collector);

// The name of the object's entry ("<unnamed>" for an empty one), "<embedded>" for an
// object stored inside its owner (no entry), "<null>" for none.
QString listedName(ZUtils::Unknown* object);

class RowParent final : public ZUtils::Implement<WidgetParent> {
public:
    explicit RowParent(QWidget* row) : mRow(row) {}
    QWidget* widget() override { return mRow; }

private:
    // Not held: the row outlives the handler made in it.
    QWidget* mRow;
};

} // namespace ZStudio
