// The property pages of the selected entry: the class description and the
// descriptions of its interfaces build the page's controls and constraints, and the
// host shows one box per group. Showing another entry drops the old page (its
// handlers and widgets) first; no undo step is made for it.
#pragma once

#include <stdint.h>

#include <vector>

#include <QVBoxLayout>
#include <QWidget>

#include "zsdescriptions/Controls.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

class ControlGroupImpl;
class EntryImpl;

class PropertyView final : public QWidget {
    Q_OBJECT

public:
    explicit PropertyView(QWidget* parent = nullptr);
    ~PropertyView() override;

    // Builds the entry's page (null: an empty view).
    void showEntry(EntryImpl* entry);
    void clear();
    // The page's controls show what their objects hold now (changed from elsewhere).
    void updateShown();
    // The entry whose page is shown (null when none).
    ZStudio::Entry* entry() const { return mEntry.get(); }
    // The page shown (null when none).
    ControlGroupImpl* page() const { return mPage.get(); }
    // The flags the page's handlers are made with (kExpandedRowsFlag: a row per
    // component where a page offers them); the page shown is built again.
    void setHandlerFlags(uint32_t flags);
    uint32_t handlerFlags() const { return mFlags; }

private:
    QVBoxLayout* mLayout;
    QWidget* mContent = nullptr;
    ZUtils::Ptr<ZStudio::Entry> mEntry;
    ZUtils::Ptr<ControlGroupImpl> mPage;
    std::vector<ZUtils::Ptr<ZStudio::ControlHandler>> mHandlers;
    uint32_t mFlags = 0;
};

} // namespace ZStudioHost
