/*
 * Builds the row from a stretching spacer and a button and hands it to the given layout.
 */
#include "CloseRow.h"

#include <QPushButton>
#include <QSizePolicy>
#include <QSpacerItem>

namespace ZStudio {

QHBoxLayout* addCloseRow(DialogBase* dialog, QBoxLayout* layout, const char* buttonName)
{
    auto* buttons = new QHBoxLayout;
    // Takes up the spare width, which keeps the button at the right.
    buttons->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* close = new QPushButton(DialogBase::tr("&Close"), dialog);
    close->setObjectName(buttonName);
    close->setAutoDefault(true);
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    buttons->addWidget(close);
    // The outer layout now owns the row; callers only borrow the returned pointer.
    layout->addLayout(buttons);
    return buttons;
}

} // namespace ZStudio
