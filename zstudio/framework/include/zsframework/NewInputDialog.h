// The New Input dialog: asks for the name and the slot of a new input of one node. It
// offers the input names the node already uses (sorted by their display text) and
// lets the user type another, preselects the first name with a free slot among 0 to
// 100 with that slot, and enables OK only for a pair the node does not use yet. After
// OK the caller reads nameId (a typed name becomes a symbol then) and slot:
//
//     ZStudio::NewInputDlgImpl dialog(entry, nullptr, "NewInputDlg", true);
//     if (dialog.exec() == QDialog::Accepted)
//         bind(dialog.nameId(), dialog.slot());
#pragma once

#include <stdint.h>

#include <vector>

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QSpinBox>

#include "zscene/Node.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// The form: "Name:" (an editable box "cbName_"), "Slot:" (a spin box "cbSlot_", 0 to
// 999999999) and the buttons "&OK" ("btnOk_") and "&Cancel" ("btnCancel_").
class NewInputDlg : public QDialog {
    Q_OBJECT

public:
    NewInputDlg(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags);

public slots:
    virtual void onName(int row) = 0;
    virtual void onNameText(const QString& text) = 0;
    virtual void onSlot(int slot) = 0;

protected:
    void languageChange();

    QComboBox* cbName_;
    QSpinBox* cbSlot_;
    QPushButton* btnOk_;
    QPushButton* btnCancel_;
};

class NewInputDlgImpl final : public NewInputDlg {
    Q_OBJECT

public:
    NewInputDlgImpl(Entry* entry, QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags = {});

    // The chosen name's symbol; a typed text becomes one now (0 for an empty text).
    uint32_t nameId();
    uint32_t slot() const { return static_cast<uint32_t>(cbSlot_->value()); }

    void onName(int row) override;
    void onNameText(const QString& text) override;
    void onSlot(int slot) override;

private:
    void validate();
    // Whether the node has an input of that name and slot bound to a source.
    bool taken(uint32_t id, uint32_t slot) const;

    ZUtils::Ptr<Entry> mEntry;
    ZUtils::Ptr<ZScene::Node> mNode;
    std::vector<uint32_t> mNames;
    uint32_t mChosen = 0;
};

} // namespace ZStudio
