/*
 * Creates the combo without a parent widget and takes over the control's entry.
 */
#include "EntryComboHandler.h"

#include "EntryControl.h"

namespace ZShowPlan {

EntryComboHandler::EntryComboHandler(ZStudio::Control* control, const char* comboName)
    : ControlHandlerBase(control), mCombo(new QComboBox(nullptr))
{
    if (auto* entryControl = dynamic_cast<EntryControl*>(control))
        mEntry = entryControl->entry();
    mCombo->setObjectName(comboName);
    mCombo->setMinimumWidth(100);
    mCombo->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    installPopupHelp(mCombo.data());
}

EntryComboHandler::~EntryComboHandler()
{
    // The QPointer is null once Qt has destroyed the combo, and deleting null does nothing.
    delete mCombo.data();
}

} // namespace ZShowPlan
