// The handler of an EntryControl shown as a combo box: it keeps the control's entry,
// which the combo's rows and choices read the object through, and the combo, at
// least 100 wide and otherwise as wide as the page lets it, which it deletes with
// itself. The class that derives fills the combo and connects its choices.
#pragma once

#include <QComboBox>
#include <QPointer>

#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZShowPlan {

class EntryComboHandler : public ZStudio::ControlHandlerBase<ZUtils::Implement<ZStudio::ControlHandler>> {
public:
    ~EntryComboHandler() override;
    void* getWidget() override { return mCombo.data(); }

protected:
    // The combo's object name is `comboName`; no entry for a control that is no
    // EntryControl.
    EntryComboHandler(ZStudio::Control* control, const char* comboName);

    ZUtils::Ptr<ZStudio::Entry> mEntry;
    QPointer<QComboBox> mCombo;
};

} // namespace ZShowPlan
