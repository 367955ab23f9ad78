// The shim that turns a combo box's choice into a call on an editor object that is no
// Qt object: the owner derives from it, implements onComboActivated and connects the
// combo box's activated(int) to the slot.
//
//     connect(combo, &QComboBox::activated, shim, &ZStudio::QComboBoxSS::onSlotComboActivated);
#pragma once

#include <QObject>

namespace ZStudio {

class QComboBoxSS : public QObject {
    Q_OBJECT

public:
    QComboBoxSS() = default;

public slots:
    void onSlotComboActivated(int index) { onComboActivated(index); }

protected:
    // The chosen item's index.
    virtual void onComboActivated(int index) = 0;
};

} // namespace ZStudio
