// The line at the foot of an editor's dialog: the "&Close" button at its right end,
// the dialog's default button, which accepts the dialog.
#pragma once

#include <QBoxLayout>
#include <QHBoxLayout>

#include "zsframework/EditorDialogs.h"

namespace ZStudio {

// Adds the line to the dialog's layout, its button named `buttonName`; the line's
// layout.
QHBoxLayout* addCloseRow(DialogBase* dialog, QBoxLayout* layout, const char* buttonName);

} // namespace ZStudio
