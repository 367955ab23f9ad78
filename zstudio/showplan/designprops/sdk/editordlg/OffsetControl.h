// The control of an element editor dialog whose element has start and end offsets
// among its page values (keyed by the two names given): it writes them through the
// host's value change, so that each is one undo step, keeps the selected time inside
// them, and tells the views the values the element holds (announceOffsets, called
// again when the values changed). What a drag changes between beginOffsetEdit and
// endOffsetEdit (an offset and the tags it moves along) is one step.
#pragma once

#include <memory>

#include "editordlg/EditorControl.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/Actions.h"
#include "zsshowplanbase/Time.h"

namespace ZStudio::EditorDlgHelpers {

class OffsetControl : public Abstract {
    Q_OBJECT

public:
    // `entry` (not held) finds the element's page values by key.
    OffsetControl(ZShowPlan::Element* element, Entry* entry, const char* startKey, const char* endKey);
    ~OffsetControl() override;

    void announceOffsets();

signals:
    void startOffsetChanged(float time);
    void endOffsetChanged(float time);

public slots:
    void setStartOffset(float time);
    void setEndOffset(float time);
    void beginOffsetEdit();
    void endOffsetEdit();

protected:
    // The element's offset that the getter reads, in seconds; 0 without an element.
    template <class E>
    static float offsetSeconds(E* element, ZUtils::Result (E::*read)(ZShowPlan::Time*))
    {
        ZShowPlan::Time time(0);
        if (element)
            (element->*read)(&time);
        return time.toSeconds();
    }
    // The page value's number (0 without one), and a change of it asked of the host.
    float pageValue(const char* key);
    void writePageValue(const char* key, float value);

private:
    Entry* mEntry;
    const char* mStartKey;
    const char* mEndKey;
    std::unique_ptr<CompoundStep> mOffsetEdit;
};

} // namespace ZStudio::EditorDlgHelpers
