/*
 * Keeps user-defined states, one record per pair of identifier and index, and counts their
 * declarations. declare creates a record or adds a reference, undeclare takes one away and erases
 * the record with the last. find gives typed access by refusing undeclared pairs and other types,
 * and clamp holds the value in slot 0 between the bounds in slots 2 and 3.
 */
#include "zdrawstates/UserStateRegistry.h"

#include <algorithm>
#include <limits>

#include "zutils/Symbol.h"

namespace ZDraw {

namespace {

// Falls back to "?" because the result goes straight into %s, which must not receive null.
const char* symbolName(uint32_t id)
{
    ZUtils::CSymbolManager symbols;
    const char* name = symbols ? symbols->name(id) : nullptr;
    return name != nullptr ? name : "?";
}

// Any value not listed reads as "matrix", not just the matrix type itself.
const char* typeWord(uint32_t type)
{
    switch (type) {
    case kStateBool:
        return "bool";
    case kStateInt:
        return "integer";
    case kStateFloat:
        return "float";
    case kStateVec4f:
        return "Vec4f";
    case kStateVec4i:
        return "Vec4i";
    default:
        return "matrix";
    }
}

ZUtils::Result notDeclared(uint32_t id, uint32_t index)
{
    return ZUtils::raiseErrorf(kStateInvalid, drawLogCategory(), "User defined state %s[%d] has not been declared",
                               symbolName(id), static_cast<int>(index));
}

} // namespace

// Declaring an existing pair again with the same type only adds a reference: the first
// description, the value and the bounds stay. A different type is refused without counting.
ZUtils::Result UserStateRegistry::declare(uint32_t id, uint32_t index, uint32_t type, const char* description)
{
    auto existing = mRecords.find(StateKey{id, index});
    if (existing != mRecords.end()) {
        if (existing->second.type != type) {
            return ZUtils::raiseErrorf(kStateTypeMismatch, drawLogCategory(),
                                       "User defined state %s[%d] already exists with an incompatible type",
                                       symbolName(id), static_cast<int>(index));
        }
        ++existing->second.references;
        return ZUtils::kSuccess;
    }
    // Comes after the lookup, so an unsupported type given for an existing pair is reported as
    // incompatible instead.
    if (type < kStateBool || type > kStateVec4i) {
        return ZUtils::raiseErrorf(kStateTypeMismatch, drawLogCategory(), "Unsupported state type %d",
                                   static_cast<int>(type));
    }
    Record record;
    record.type = type;
    // The record keeps its own text, with null stored as an empty string.
    record.description = description != nullptr ? description : "";
    record.matrixValue[0] = Matrix4f::identity;
    record.matrixValue[1] = Matrix4f::identity;
    constexpr int32_t intLow = std::numeric_limits<int32_t>::min();
    constexpr int32_t intHigh = std::numeric_limits<int32_t>::max();
    // lowest() and not min(), which for float is the smallest positive normal number. With these
    // bounds clamp leaves every int and every finite float unchanged.
    constexpr float floatLow = std::numeric_limits<float>::lowest();
    constexpr float floatHigh = std::numeric_limits<float>::max();
    record.intValue[2] = intLow;
    record.intValue[3] = intHigh;
    record.floatValue[2] = floatLow;
    record.floatValue[3] = floatHigh;
    record.vec4fValue[0] = Vec4f(0.0f, 0.0f, 0.0f, 0.0f);
    record.vec4fValue[1] = Vec4f(0.0f, 0.0f, 0.0f, 0.0f);
    record.vec4fValue[2] = Vec4f(floatLow, floatLow, floatLow, floatLow);
    record.vec4fValue[3] = Vec4f(floatHigh, floatHigh, floatHigh, floatHigh);
    record.vec4iValue[2] = Vec4i(intLow);
    record.vec4iValue[3] = Vec4i(intHigh);
    mRecords.emplace(StateKey{id, index}, std::move(record));
    return ZUtils::kSuccess;
}

ZUtils::Result UserStateRegistry::undeclare(uint32_t id, uint32_t index)
{
    auto existing = mRecords.find(StateKey{id, index});
    if (existing == mRecords.end()) {
        return notDeclared(id, index);
    }
    // Earlier calls only lower the count; the last one discards the value and bounds too, so a
    // later declare starts afresh.
    if (--existing->second.references == 0) {
        mRecords.erase(existing);
    }
    return ZUtils::kSuccess;
}

// Unlike find and undeclare, this returns kStateInvalid without raising an error. The description
// points into the record and ends with it, at the last undeclare.
ZUtils::Result UserStateRegistry::info(uint32_t id, uint32_t index, uint32_t& type, const char*& description) const
{
    auto existing = mRecords.find(StateKey{id, index});
    if (existing == mRecords.end()) {
        return kStateInvalid;
    }
    type = existing->second.type;
    description = existing->second.description.c_str();
    return ZUtils::kSuccess;
}

ZUtils::Result UserStateRegistry::collectKeys(ZUtils::SymbolPlusSlotCollector& keys) const
{
    for (const auto& [key, record] : mRecords) {
        const ZUtils::SymbolPlusSlot item{key.id, key.index};
        const ZUtils::Result result = keys.add(1, &item);
        if (ZUtils::failed(result)) {
            // Keys added before the failure remain in the collector.
            return result;
        }
    }
    return ZUtils::kSuccess;
}

// failure is written only when null is returned. The pointer refers to the stored record, so it
// must not be used after the undeclare that erases it.
UserStateRegistry::Record* UserStateRegistry::find(uint32_t id, uint32_t index, uint32_t type, ZUtils::Result& failure)
{
    auto existing = mRecords.find(StateKey{id, index});
    if (existing == mRecords.end()) {
        failure = notDeclared(id, index);
        return nullptr;
    }
    if (existing->second.type != type) {
        failure = ZUtils::raiseErrorf(kStateTypeMismatch, drawLogCategory(),
                                      "User defined state %s[%d] was not declared as type %s", symbolName(id),
                                      static_cast<int>(index), typeWord(type));
        return nullptr;
    }
    return &existing->second;
}

// The upper bound is applied last and wins if the two are reversed: with low 5 and high 3 an int
// always ends at 3. Bool and matrix records pass through unchanged.
void UserStateRegistry::clamp(Record& record)
{
    switch (record.type) {
    case kStateInt:
        record.intValue[0] = std::min(std::max(record.intValue[0], record.intValue[2]), record.intValue[3]);
        break;
    case kStateFloat:
        record.floatValue[0] = std::min(std::max(record.floatValue[0], record.floatValue[2]), record.floatValue[3]);
        break;
    case kStateVec4f:
        // Each component is clamped alone: with bounds 0 and 1, (2, 0.5, -1, 1) becomes (1, 0.5,
        // 0, 1).
        for (float Vec4f::*component : {&Vec4f::x, &Vec4f::y, &Vec4f::z, &Vec4f::w}) {
            float& value = record.vec4fValue[0].*component;
            value = std::min(std::max(value, record.vec4fValue[2].*component), record.vec4fValue[3].*component);
        }
        break;
    case kStateVec4i: {
        // The vector is compared whole: unless every component lies strictly inside a
        // bound, it becomes that bound.
        Vec4i& value = record.vec4iValue[0];
        const Vec4i& low = record.vec4iValue[2];
        const Vec4i& high = record.vec4iValue[3];
        if (!(value.x > low.x && value.y > low.y && value.z > low.z && value.w > low.w)) {
            value = low;
        }
        // Sees the result of the test above. Against bounds of 0 and 100, (-1, 200, 5, 5) has
        // already become all 0, which passes here, so the low bound stands.
        if (!(value.x < high.x && value.y < high.y && value.z < high.z && value.w < high.w)) {
            value = high;
        }
        break;
    }
    default:
        break;
    }
}

} // namespace ZDraw
