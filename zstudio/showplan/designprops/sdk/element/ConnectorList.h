// The "Connectors" list of the Element page: one row per connector of the element (its
// point id, name and time) and under it one row per attached connection (the
// connection's name, its point id and the name of that point). A connector's name and
// a time connector's time are edited in place; Delete removes the selected connectors.
// Every change goes through the element commands and services, so it can be undone;
// the rows show what the plan holds afterwards (refresh).
#pragma once

#include <QTreeWidget>

#include "zsdescriptions/HostEntries.h"
#include "zsshowplanbase/Time.h"
#include "zutils/Ptr.h"

class QKeyEvent;

namespace ZShowPlan::ElementHelpers {

class ConnectorList final : public QTreeWidget {
public:
    enum Column { kIdColumn, kNameColumn, kTimeColumn, kConnectionColumn, kPointIdColumn, kPointNameColumn };

    explicit ConnectorList(QWidget* parent);
    void setEntry(ZStudio::Entry* entry) { mEntry = entry; }
    // Rebuilds the rows from the element's connectors and connections.
    void refresh();
    // The text of a plan time in seconds: "unset" for the unset time.
    static QString timeText(Time time);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onChanged(QTreeWidgetItem* item, int column);
    ZUtils::Ptr<ZStudio::Entry> mEntry;
    bool mFilling = false;
};

} // namespace ZShowPlan::ElementHelpers
