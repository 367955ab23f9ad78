// The property pages of the selected entry: the class description and the
// descriptions of its interfaces build the page's controls and constraints, and the
// host shows one box per group. Showing another entry drops the old page (its
// handlers and widgets) first; no undo step is made for it.
#pragma once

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
    // The page shown (null when none).
    ControlGroupImpl* page() const { return mPage.get(); }

private:
    QVBoxLayout* mLayout;
    QWidget* mContent = nullptr;
    ZUtils::Ptr<ZStudio::Entry> mEntry;
    ZUtils::Ptr<ControlGroupImpl> mPage;
    std::vector<ZUtils::Ptr<ZStudio::ControlHandler>> mHandlers;
};

} // namespace ZStudioHost
