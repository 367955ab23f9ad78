// The user-defined states of one device: declared by key (identifier, index) with a
// type, a description, a default and (for numbers) a range that the current value is
// clamped to. Declarations are counted: each declaration needs its undeclaration.
#pragma once

#include <stdint.h>

#include <map>
#include <string>

#include "zdrawstates/StateStorage.h"

namespace ZDraw {

class UserStateRegistry {
public:
    ZUtils::Result declare(uint32_t id, uint32_t index, uint32_t type, const char* description);
    ZUtils::Result undeclare(uint32_t id, uint32_t index);
    // kStateInvalid (not raised) when the key is not declared.
    ZUtils::Result info(uint32_t id, uint32_t index, uint32_t& type, const char*& description) const;
    ZUtils::Result collectKeys(ZUtils::SymbolPlusSlotCollector& keys) const;

    // The current value (set through the device's setState), clamped to the range.
    template <typename T>
    ZUtils::Result setValue(uint32_t id, uint32_t index, const T& value);
    template <typename T>
    ZUtils::Result getValue(uint32_t id, uint32_t index, T& value);

    // The default and range; the current value becomes the default while it was never
    // set, and is clamped to the new range.
    template <typename T>
    ZUtils::Result setDefault(uint32_t id, uint32_t index, const T& value, const T& minimum, const T& maximum);
    template <typename T>
    ZUtils::Result getDefault(uint32_t id, uint32_t index, T& value, T& minimum, T& maximum);

private:
    struct Record {
        uint32_t type = 0;
        std::string description;
        uint32_t references = 1;
        bool explicitlySet = false;
        bool boolValue[2] = {};   // current, default
        int32_t intValue[4] = {}; // current, default, minimum, maximum
        float floatValue[4] = {};
        Vec4f vec4fValue[4] = {};
        Vec4i vec4iValue[4] = {};
        Matrix4f matrixValue[2] = {};
    };

    // The record of a declared key of the type asked for; null with the failure raised.
    Record* find(uint32_t id, uint32_t index, uint32_t type, ZUtils::Result& failure);

    static bool& slot(Record& r, bool*, int n) { return r.boolValue[n]; }
    static int32_t& slot(Record& r, int32_t*, int n) { return r.intValue[n]; }
    static float& slot(Record& r, float*, int n) { return r.floatValue[n]; }
    static Vec4f& slot(Record& r, Vec4f*, int n) { return r.vec4fValue[n]; }
    static Vec4i& slot(Record& r, Vec4i*, int n) { return r.vec4iValue[n]; }
    static Matrix4f& slot(Record& r, Matrix4f*, int n) { return r.matrixValue[n]; }
    template <typename T>
    static T& slot(Record& r, int n)
    {
        return slot(r, static_cast<T*>(nullptr), n);
    }

    static void clamp(Record& record);

    std::map<StateKey, Record> mRecords;
};

template <typename T>
ZUtils::Result UserStateRegistry::setValue(uint32_t id, uint32_t index, const T& value)
{
    ZUtils::Result failure = ZUtils::kSuccess;
    Record* record = find(id, index, StateTypeOf<T>::code, failure);
    if (record == nullptr) {
        return failure;
    }
    slot<T>(*record, 0) = value;
    record->explicitlySet = true;
    clamp(*record);
    return ZUtils::kSuccess;
}

template <typename T>
ZUtils::Result UserStateRegistry::getValue(uint32_t id, uint32_t index, T& value)
{
    ZUtils::Result failure = ZUtils::kSuccess;
    Record* record = find(id, index, StateTypeOf<T>::code, failure);
    if (record == nullptr) {
        return failure;
    }
    value = slot<T>(*record, 0);
    return ZUtils::kSuccess;
}

template <typename T>
ZUtils::Result UserStateRegistry::setDefault(uint32_t id, uint32_t index, const T& value, const T& minimum,
                                             const T& maximum)
{
    ZUtils::Result failure = ZUtils::kSuccess;
    Record* record = find(id, index, StateTypeOf<T>::code, failure);
    if (record == nullptr) {
        return failure;
    }
    slot<T>(*record, 1) = value;
    if constexpr (!std::is_same_v<T, bool> && !std::is_same_v<T, Matrix4f>) {
        slot<T>(*record, 2) = minimum;
        slot<T>(*record, 3) = maximum;
    }
    if (!record->explicitlySet) {
        slot<T>(*record, 0) = value;
    }
    clamp(*record);
    return ZUtils::kSuccess;
}

template <typename T>
ZUtils::Result UserStateRegistry::getDefault(uint32_t id, uint32_t index, T& value, T& minimum, T& maximum)
{
    ZUtils::Result failure = ZUtils::kSuccess;
    Record* record = find(id, index, StateTypeOf<T>::code, failure);
    if (record == nullptr) {
        return failure;
    }
    value = slot<T>(*record, 1);
    if constexpr (!std::is_same_v<T, bool> && !std::is_same_v<T, Matrix4f>) {
        minimum = slot<T>(*record, 2);
        maximum = slot<T>(*record, 3);
    }
    return ZUtils::kSuccess;
}

} // namespace ZDraw
