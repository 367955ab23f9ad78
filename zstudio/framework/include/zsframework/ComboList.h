// The Qt side of the editors that pair a combo box with an add and a remove button
// (a blend point's dimensions, a level-of-detail holder's levels): connect connects the
// widgets' signals to the four slots, which subclasses give.
#pragma once

#include <QObject>
#include <QString>

class QAbstractButton;
class QComboBox;

namespace ZStudio {

class QComboListSS : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    // The combo box's activated and text-changed signals, and the buttons' clicks
    // (either button may be null).
    void connect(QComboBox* combo, QAbstractButton* add, QAbstractButton* remove);

public slots:
    // An item of the combo box was chosen.
    virtual void onActivated(int index) = 0;
    virtual void onAdd() = 0;
    virtual void onRemove() = 0;
    // The text of the editable combo box changed.
    virtual void onNameChanged(const QString& text) = 0;
};

} // namespace ZStudio
