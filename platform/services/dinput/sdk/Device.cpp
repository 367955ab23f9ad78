// A DirectInput device of the layer: objects with values, a data format, a state
// buffer and buffered records.
#include <string.h>

#include <algorithm>

#include "zdinput/DirectInput.h"

namespace ZDInput {

namespace {

// Relies on the declaration order of ObjectGuid: values up to and including Slider are four-byte
// axes, later ones are keys or buttons with one state byte.
bool isAxis(ObjectGuid guid)
{
    return guid <= ObjectGuid::Slider;
}

} // namespace

Device::Device(DeviceInstance instance, std::vector<ObjectInstance> objects) : mInstance(std::move(instance))
{
    for (const ObjectInstance& object : objects)
        mObjects.push_back(ObjectState{object});
}

void Device::enumObjects(const std::function<bool(const ObjectInstance&)>& visit) const
{
    for (const ObjectState& state : mObjects)
        if (!visit(state.object))
            return;
}

// Binds each format entry to the first still unbound object whose type, instance number included,
// is equal. An entry without such an object is passed over, so a format may name more buttons than
// the device has.
int32_t Device::setDataFormat(const DataFormat& format)
{
    if (format.size != 24 || format.objectSize != 16)
        return kInvalidParam;
    for (ObjectState& state : mObjects)
        state.offset = -1;
    for (const ObjectFormat& entry : format.objects) {
        if (entry.offset >= format.dataSize)
            return kInvalidParam;
        for (ObjectState& state : mObjects)
            if (state.object.type == entry.type && state.offset < 0) {
                state.offset = static_cast<int32_t>(entry.offset);
                break;
            }
    }
    mDataSize = format.dataSize;
    mFormatSet = true;
    // Queued records carry offsets of the former format, which would name the wrong objects under
    // the new one.
    mRecords.clear();
    return kOk;
}

int32_t Device::setCooperativeLevel(uint32_t window, uint32_t)
{
    mWindow = window;
    return kOk;
}

// Shrinking drops the oldest records; 0 empties the queue and makes record store nothing from then
// on.
int32_t Device::setBufferSize(uint32_t records)
{
    mBufferSize = records;
    while (mRecords.size() > mBufferSize)
        mRecords.pop_front();
    return kOk;
}

int32_t Device::setRelativeAxisMode()
{
    mRelative = true;
    return kOk;
}

// Looks the axis up by its place in the data format. A button at that offset gives kNotFound and
// leaves both outputs untouched.
int32_t Device::getRange(uint32_t offset, int32_t& minimum, int32_t& maximum) const
{
    for (const ObjectState& state : mObjects)
        if (state.offset == static_cast<int32_t>(offset) && isAxis(state.object.guid)) {
            minimum = state.minimum;
            maximum = state.maximum;
            return kOk;
        }
    return kNotFound;
}

int32_t Device::acquire()
{
    // Polled before the foreground test, so the values are brought up to date even when the result
    // is kNotAcquired.
    if (mRefresh)
        mRefresh();
    return directInput().isForeground() && mFormatSet ? kOk : kNotAcquired;
}

int32_t Device::getDeviceState(uint32_t size, void* data)
{
    if (!mFormatSet || size != mDataSize)
        return kInvalidParam;
    auto* bytes = static_cast<uint8_t*>(data);
    memset(bytes, 0, size);
    for (ObjectState& state : mObjects) {
        if (state.offset < 0)
            continue;
        if (isAxis(state.object.guid)) {
            // setDataFormat checks only where an entry starts, while an axis fills four bytes:
            // with a size of 12, offset 8 fits and offset 9 is left out.
            if (static_cast<uint32_t>(state.offset) + 4 <= size)
                memcpy(bytes + state.offset, &state.value, 4);
            if (mRelative)
                state.value = 0;
        } else {
            // A press is read at least once, though the key went up again since the
            // last read (a tap shorter than a frame).
            bytes[state.offset] = state.value || state.unreadPress ? 0x80 : 0;
            state.unreadPress = false;
        }
    }
    return kOk;
}

// Hands out one record per call, oldest first. An empty queue is kOk with a count of 0, which ends
// a caller's loop; the error returns leave count as it was.
int32_t Device::getDeviceData(uint32_t recordSize, DeviceRecord* record, uint32_t& count)
{
    if (recordSize != 20 || !record)
        return kInvalidParam;
    if (!directInput().isForeground() || !mFormatSet)
        return kNotAcquired;
    count = 0;
    if (mRecords.empty())
        return kOk;
    *record = mRecords.front();
    mRecords.pop_front();
    count = 1;
    return kOk;
}

// The type holds the instance number in bits 8 to 23, above the kind bits: the key with scan code
// 0x1E has instance 0x1E.
Device::ObjectState* Device::findButton(uint32_t instance, uint32_t kindMask)
{
    for (ObjectState& state : mObjects)
        if (!isAxis(state.object.guid) && (state.object.type & kindMask) &&
            ((state.object.type >> 8) & 0xFFFF) == instance)
            return &state;
    return nullptr;
}

Device::ObjectState* Device::findAxis(ObjectGuid axis)
{
    for (ObjectState& state : mObjects)
        if (state.object.guid == axis)
            return &state;
    return nullptr;
}

void Device::record(const ObjectState& state)
{
    if (!mFormatSet || state.offset < 0 || mBufferSize == 0)
        return;
    // A full queue gives up its oldest record, so the newest changes survive. Sequence numbers go
    // on rising, so a gap between records read shows that some were dropped.
    if (mRecords.size() >= mBufferSize)
        mRecords.pop_front();
    DeviceRecord entry;
    entry.offset = static_cast<uint32_t>(state.offset);
    entry.data = isAxis(state.object.guid) ? static_cast<uint32_t>(state.value) : (state.value ? 0x80u : 0u);
    entry.sequence = ++mSequence;
    mRecords.push_back(entry);
}

void Device::setButton(uint32_t instance, bool down, uint32_t kindMask)
{
    ObjectState* state = findButton(instance, kindMask);
    // Repeated reports of the same state end here, so a key that auto-repeats yields one press
    // record.
    if (!state || (state->value != 0) == down)
        return;
    state->value = down ? 1 : 0;
    state->unreadPress = state->unreadPress || down;
    record(*state);
}

void Device::setAxis(ObjectGuid axis, int32_t value)
{
    ObjectState* state = findAxis(axis);
    if (!state || state->value == value)
        return;
    state->value = value;
    record(*state);
}

void Device::moveAxis(ObjectGuid axis, int32_t delta)
{
    ObjectState* state = findAxis(axis);
    if (!state || delta == 0)
        return;
    state->value += delta;
    record(*state);
}

void Device::setAxisRange(ObjectGuid axis, int32_t minimum, int32_t maximum)
{
    if (ObjectState* state = findAxis(axis)) {
        state->minimum = minimum;
        state->maximum = maximum;
    }
}

// Unlike a release through setButton, this also forgets presses not yet read. Axes keep their
// values.
void Device::releaseAll()
{
    for (ObjectState& state : mObjects)
        if (!isAxis(state.object.guid)) {
            state.unreadPress = false;
            if (state.value) {
                state.value = 0;
                record(state);
            }
        }
}

bool Device::isDown(uint32_t instance) const
{
    return std::any_of(mObjects.begin(), mObjects.end(), [instance](const ObjectState& state) {
        return !isAxis(state.object.guid) && ((state.object.type >> 8) & 0xFFFF) == instance && state.value;
    });
}

} // namespace ZDInput
