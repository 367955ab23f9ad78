/*
 * Gives dialogs a shared setup and a list of unowned listeners, which the destructor tells that
 * the dialog is going away.
 */
#include "zsframework/EditorDialogs.h"

#include <algorithm>

namespace ZStudio {

DialogBase::DialogBase(QWidget* parent, const char* name, bool modal)
    : QDialog(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QString::fromUtf8(name ? name : ""));
    setModal(modal);
    // Closing deletes the dialog, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
}

DialogBase::~DialogBase()
{
    // A listener may take itself off the list while it is told.
    const std::vector<DialogListener*> listeners = mListeners;
    for (DialogListener* listener : listeners) {
        // Skips listeners that an earlier callback removed. Derived parts of the dialog are
        // already destroyed by now.
        if (std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end())
            listener->dialogDestroyed(this);
    }
}

bool DialogBase::addListener(DialogListener* listener)
{
    if (!listener || std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end())
        return false;
    mListeners.push_back(listener);
    return true;
}

void DialogBase::removeListener(DialogListener* listener)
{
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
}

} // namespace ZStudio
