/*
 * Reads and writes two float page values of an element, found by a start and an end key. Reads end
 * in 0 when a link in the lookup is missing; writes go to the host's change service as requests.
 * The setters then pull the selected time along, and the begin and end pair holds one compound
 * step open around a drag.
 */
#include "OffsetControl.h"

#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostValues.h"
#include "zsframework/EditorFunctions.h"

namespace ZStudio::EditorDlgHelpers {

OffsetControl::OffsetControl(ZShowPlan::Element* element, Entry* entry, const char* startKey, const char* endKey)
    : Abstract(element), mEntry(entry), mStartKey(startKey), mEndKey(endKey)
{}

OffsetControl::~OffsetControl() = default;

float OffsetControl::pageValue(const char* key)
{
    ZUtils::Ptr<Value> held;
    ZUtils::Ptr<Variant> current;
    float number = 0.0f;
    if (mEntry && ZUtils::succeeded(mEntry->getValue(key, held.put())) && held &&
        ZUtils::succeeded(held->getValue(current.put())) && current)
        current->getFloat(&number);
    return number;
}

void OffsetControl::writePageValue(const char* key, float number)
{
    ZUtils::Ptr<Value> held;
    ZUtils::Ptr<ValueChangeService> changes(kValueChangeServiceClass);
    ZUtils::Ptr<Variant> variant = createFloatVariant(number);
    if (mEntry && changes && variant && ZUtils::succeeded(mEntry->getValue(key, held.put())) && held)
        changes->requestChange(mEntry, held.get(), variant.get());
}

void OffsetControl::announceOffsets()
{
    emit startOffsetChanged(pageValue(mStartKey));
    emit endOffsetChanged(pageValue(mEndKey));
}

void OffsetControl::setStartOffset(float time)
{
    writePageValue(mStartKey, time);
    // The selected time may not lie before the start: with 1.5 selected, a start of 2 moves it to
    // 2, while a start of 1 leaves it alone.
    if (time > selectedTime())
        setSelectedTime(time);
}

void OffsetControl::setEndOffset(float time)
{
    writePageValue(mEndKey, time);
    if (time < selectedTime())
        setSelectedTime(time);
}

void OffsetControl::beginOffsetEdit()
{
    // A second begin during a drag keeps the step already held.
    if (!mOffsetEdit)
        mOffsetEdit = std::make_unique<CompoundStep>("Change Offsets");
}

void OffsetControl::endOffsetEdit()
{
    if (mOffsetEdit && mOffsetEdit->isOpen())
        mOffsetEdit->commit();
    // Dropped even when it was no longer open, so the next begin makes a fresh step.
    mOffsetEdit.reset();
}

} // namespace ZStudio::EditorDlgHelpers
