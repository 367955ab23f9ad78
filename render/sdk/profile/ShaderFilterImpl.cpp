// What is where: the variable list; comparators and the device state test; the stored
// form.
#include "ShaderFilterImpl.h"

#include <algorithm>
#include <cstring>

#include "RenderLog.h"
#include "ShaderSupport.h"
#include "StoredForms.h"
#include "zdraw/Renderer.h"
#include "zrender/ShaderProfile.h"

namespace ZRender {

namespace {

// How many bytes of the value a type holds.
size_t valueSize(uint32_t type)
{
    // The sizes count from the start of the value. A type not listed gives 0, so the memcpy calls
    // in addComparator and getComparator then copy nothing.
    switch (type) {
    case ZDraw::kStateBool:
        return 1;
    case ZDraw::kStateInt:
    case ZDraw::kStateFloat:
        return 4;
    case ZDraw::kStateVec4f:
    case ZDraw::kStateVec4i:
        return 16;
    default:
        return 0;
    }
}

// The device's value is the left operand: with kCompareGreater and a stored 5, a device value of 7
// passes and 5 does not. An unknown function code fails for any pair of values.
template <class T>
bool compare(uint32_t function, T device, T stored)
{
    switch (function) {
    case kCompareLess:
        return device < stored;
    case kCompareEqual:
        return device == stored;
    case kCompareLessEqual:
        return device <= stored;
    case kCompareGreater:
        return device > stored;
    case kCompareNotEqual:
        return device != stored;
    case kCompareGreaterEqual:
        return device >= stored;
    case kCompareAlways:
        return true;
    default:
        return false;
    }
}

// Vectors: the ordering codes must hold for all four components, equal when all four
// are equal, not equal when any differs.
template <class T>
bool compareVector(uint32_t function, const T (&device)[4], const T (&stored)[4])
{
    // Not equal cannot go through the loop below, which would ask for a difference in every
    // component. For (1, 2, 3, 4) against (1, 2, 3, 5) the equal test fails at the last component,
    // so the vectors count as different.
    if (function == kCompareNotEqual)
        return !compareVector(kCompareEqual, device, stored);
    // The ordering is not lexicographic: (1, 9, 1, 1) is not less than (2, 2, 2, 2), because 9 < 2
    // fails although the first component passes.
    for (int i = 0; i < 4; ++i)
        if (!compare(function, device[i], stored[i]))
            return false;
    return true;
}

// Whether one comparator passes; a state the device cannot read does not.
bool passes(ZDraw::Renderer* device, const ShaderFilterImpl::Comparator& entry)
{
    // The type picks both the getState overload and the member of the value that is compared. The
    // read comes before the comparison, so even kCompareAlways fails when the state cannot be
    // read.
    const StateComparator& test = entry.test;
    switch (test.type) {
    case ZDraw::kStateBool: {
        bool value = false;
        if (ZUtils::failed(device->getState(entry.state, entry.index, value)))
            return false;
        // Booleans are compared as 0 and 1, which gives the ordering codes a meaning: a device
        // value of false is less than a stored true.
        return compare<uint8_t>(test.function, value ? 1 : 0, test.value.boolValue ? 1 : 0);
    }
    case ZDraw::kStateInt: {
        int32_t value = 0;
        if (ZUtils::failed(device->getState(entry.state, entry.index, value)))
            return false;
        return compare(test.function, value, test.value.intValue);
    }
    case ZDraw::kStateFloat: {
        float value = 0.0f;
        if (ZUtils::failed(device->getState(entry.state, entry.index, value)))
            return false;
        return compare(test.function, value, test.value.floatValue);
    }
    case ZDraw::kStateVec4f: {
        ZDraw::Vec4f value(0.0f);
        if (ZUtils::failed(device->getState(entry.state, entry.index, value)))
            return false;
        // Copied into an array so that compareVector can walk the components by index, in the
        // order x, y, z, w that the stored array uses.
        const float read[4] = {value.x, value.y, value.z, value.w};
        return compareVector(test.function, read, test.value.vec4fValue);
    }
    case ZDraw::kStateVec4i: {
        ZDraw::Vec4i value(0);
        if (ZUtils::failed(device->getState(entry.state, entry.index, value)))
            return false;
        const int32_t read[4] = {value.x, value.y, value.z, value.w};
        return compareVector(test.function, read, test.value.vec4iValue);
    }
    // A comparator of an unknown type has no value to test and does not hold the filter back.
    default:
        return true;
    }
}

// One field name per component, since each is coded as a separate field. They are part of the
// stored form.
constexpr const char* kVec4fNames[4] = {"vec4fValue[0]", "vec4fValue[1]", "vec4fValue[2]", "vec4fValue[3]"};
constexpr const char* kVec4iNames[4] = {"vec4iValue[0]", "vec4iValue[1]", "vec4iValue[2]", "vec4iValue[3]"};

// Codes just the member that test.type selects, so the type must be set before this runs, also
// when reading. An unknown type codes nothing and succeeds.
ZUtils::Result codeValue(ZIO::Codec* codec, StateComparator& test)
{
    ZUtils::Result result = ZUtils::kSuccess;
    switch (test.type) {
    case ZDraw::kStateBool:
        return codec->codeBool("boolValue", &test.value.boolValue);
    case ZDraw::kStateInt:
        return codec->codeInt32("integerState", &test.value.intValue);
    case ZDraw::kStateFloat:
        return codec->codeFloat("floatValue", &test.value.floatValue);
    case ZDraw::kStateVec4f:
        // The loop ends at the first component that fails and hands that result back.
        for (int i = 0; i < 4 && ZUtils::succeeded(result); ++i)
            result = codec->codeFloat(kVec4fNames[i], &test.value.vec4fValue[i]);
        return result;
    case ZDraw::kStateVec4i:
        for (int i = 0; i < 4 && ZUtils::succeeded(result); ++i)
            result = codec->codeInt32(kVec4iNames[i], &test.value.vec4iValue[i]);
        return result;
    default:
        return ZUtils::kSuccess;
    }
}

} // namespace

// State and index together are the key; function and type play no part in it. The pointer is into
// mComparators and goes stale when that vector grows.
const ShaderFilterImpl::Comparator* ShaderFilterImpl::find(uint32_t state, uint32_t index) const
{
    auto found = std::find_if(mComparators.begin(), mComparators.end(),
                              [&](const Comparator& c) { return c.state == state && c.index == index; });
    return found == mComparators.end() ? nullptr : &*found;
}

ZUtils::Result ShaderFilterImpl::addVariable(uint32_t symbol)
{
    // A variable is listed once at most. Since matchesVariables needs all of them to be true, a
    // second entry could not change its answer.
    if (std::find(mVariables.begin(), mVariables.end(), symbol) != mVariables.end())
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, renderCategory().id(), "Variable '%s' already exists",
                                   textOf(symbol));
    mVariables.push_back(symbol);
    markModified(static_cast<ShaderFilter*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderFilterImpl::getVariables(ZUtils::SymbolIDCollector** out)
{
    return collectSymbols(mVariables, out);
}

ZUtils::Result ShaderFilterImpl::addComparator(uint32_t state, uint32_t index, const StateComparator& comparator)
{
    // There is one comparator for each pair of state and index, so a range such as 2 < x < 5 on
    // one state cannot be expressed with two comparators in the same filter.
    if (find(state, index))
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, renderCategory().id(),
                                   "A comparator for %s[%d] already exists in this filter", textOf(state),
                                   static_cast<int>(index));
    Comparator entry;
    entry.state = state;
    entry.index = index;
    entry.test.function = comparator.function;
    entry.test.type = comparator.type;
    // Copies just the bytes the type uses. The rest of the entry's value stays as the new
    // Comparator had it.
    std::memcpy(&entry.test.value, &comparator.value, valueSize(comparator.type));
    mComparators.push_back(entry);
    markModified(static_cast<ShaderFilter*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderFilterImpl::getComparator(uint32_t state, uint32_t index, StateComparator& comparator)
{
    const Comparator* entry = find(state, index);
    if (!entry)
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, renderCategory().id(),
                                   "A no comparator for %s[%d] exists in this filter", textOf(state),
                                   static_cast<int>(index));
    // The outputs are written only once the entry is found. The copy covers the bytes of the type,
    // 4 for an integer, and leaves the rest of the caller's value as it was, so the caller must
    // look at the type before reading the value.
    comparator.function = entry->test.function;
    comparator.type = entry->test.type;
    std::memcpy(&comparator.value, &entry->test.value, valueSize(entry->test.type));
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderFilterImpl::getComparators(ZUtils::SymbolPlusSlotCollector** out)
{
    // Hands out the keys alone; a caller passes each pair to getComparator to get the test behind
    // it.
    return collectSymbolSlots(
        mComparators,
        [](const Comparator& entry) {
            return ZUtils::SymbolPlusSlot{entry.state, entry.index};
        },
        out);
}

bool ShaderFilterImpl::matchesVariables(ShaderProfile* profile)
{
    // An empty list accepts any profile, even a null one. Otherwise a variable that the profile
    // does not know counts as false, just like one that is set to false.
    for (uint32_t variable : mVariables) {
        bool value = false;
        if (!profile || ZUtils::failed(profile->getVariable(variable, value)) || !value)
            return false;
    }
    return true;
}

bool ShaderFilterImpl::matchesStates(ZDraw::Renderer* device)
{
    // Tested before the device, so a filter without comparators passes even when there is no
    // device, while one with comparators does not.
    if (mComparators.empty())
        return true;
    if (!device)
        return false;
    return std::all_of(mComparators.begin(), mComparators.end(),
                       [device](const Comparator& entry) { return passes(device, entry); });
}

ZUtils::Result ShaderFilterImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Data of a newer version is refused before any field is coded.
    if (version > kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = ZIO::codeListGroup(codec, "variables", mVariables, [](ZIO::Codec* c, uint32_t& symbol) {
        return c->codeSymbol("element", &symbol);
    });
    if (ZUtils::failed(result))
        return result;
    return ZIO::codeListGroup(codec, "states", mComparators, [version](ZIO::Codec* c, Comparator& entry) {
        // Version 1 holds the state as a plain number, version 2 as a symbol. The other fields are
        // the same in both.
        ZUtils::Result r = version >= 2 ? c->codeSymbol("state", &entry.state) : c->codeUInt32("state", &entry.state);
        if (ZUtils::succeeded(r))
            r = c->codeUInt32("index", &entry.index);
        if (ZUtils::succeeded(r))
            r = c->codeUInt32("func", &entry.test.function);
        if (ZUtils::succeeded(r))
            r = c->codeUInt32("type", &entry.test.type);
        // The value comes last because codeValue chooses its fields by the type coded just before.
        return ZUtils::succeeded(r) ? codeValue(c, entry.test) : r;
    });
}

} // namespace ZRender
