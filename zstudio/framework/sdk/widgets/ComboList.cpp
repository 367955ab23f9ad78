/*
 * Routes the signals of a combo box and its add and remove buttons to this object's handlers; a
 * null widget is skipped.
 */
#include "zsframework/ComboList.h"

#include <QAbstractButton>
#include <QComboBox>

namespace ZStudio {

void QComboListSS::connect(QComboBox* combo, QAbstractButton* add, QAbstractButton* remove)
{
    if (combo) {
        // The QObject:: qualifier is required because this class's own connect hides the inherited
        // one.
        QObject::connect(combo, &QComboBox::activated, this, &QComboListSS::onActivated);
        QObject::connect(combo, &QComboBox::editTextChanged, this, &QComboListSS::onNameChanged);
    }
    if (add)
        QObject::connect(add, &QAbstractButton::clicked, this, &QComboListSS::onAdd);
    if (remove)
        QObject::connect(remove, &QAbstractButton::clicked, this, &QComboListSS::onRemove);
}

} // namespace ZStudio
