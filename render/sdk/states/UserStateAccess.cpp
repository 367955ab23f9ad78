/*
 * Works on a table of typed state descriptions keyed by symbol and slot. An entry's type is fixed
 * when it is declared, and the typed overloads reach an entry through one lookup that compares
 * that type with the one the overload stands for. A value is therefore written or read only on a
 * match. The last two functions walk the whole table and mirror it onto a draw device, so a change
 * made here reaches a device only when the table is declared on it.
 */
#include "UserStateAccess.h"

#include <cfloat>
#include <climits>
#include <type_traits>

#include "RenderLog.h"
#include "ShaderSupport.h"
#include "zdraw/Renderer.h"
#include "zrender/StateBlock.h"

namespace ZRender {

namespace {

// These numbers are more than local tags: they index the names below, go to the device as the
// declared type, and are the numbers the stored form switches on when it codes an entry's values.
// Renumbering them would make existing stored tables read back as other types.
constexpr uint32_t kBool = 1, kInteger = 2, kFloat = 3, kVec4f = 4, kMatrix = 5, kVec4i = 6;

const char* accessTypeName(uint32_t type)
{
    // Indexed directly by type number, so the empty first name fills slot 0 and keeps "bool" at 1
    // and "Vec4i" at 6.
    static const char* const kNames[] = {"", "bool", "integer", "float", "Vec4f", "matrix", "Vec4i"};
    return type < 7 ? kNames[type] : "";
}

enum class Access { Write, Read };

// The entry of `key` when it is declared with `type`; null with the failure raised (a
// read of an undeclared key only logs it, so that it does not become the task's last
// error).
UserStateDescription* entryOf(UserStateTable& table, SymbolSlotKey key, uint32_t type, Access access,
                              ZUtils::Result& result)
{
    // Existence is tested before type, so an absent key gives kStateNotFound whichever type was
    // asked for. The result is set on each path, and the returned pointer is null exactly when it
    // is a failure.
    auto found = table.find(key);
    if (found == table.end()) {
        if (access == Access::Read) {
            Z_LOG_ERROR("render", "User defined state %s[%d] has not been declared", textOf(key.symbol),
                        static_cast<int>(key.slot));
            result = kStateNotFound;
        } else {
            result = ZUtils::raiseErrorf(kStateNotFound, renderCategory().id(),
                                         "User defined state %s[%d] has not been declared", textOf(key.symbol),
                                         static_cast<int>(key.slot));
        }
        return nullptr;
    }
    // Types must match exactly, with no conversion: reading a state declared as integer (2)
    // through the float overload (3) ends here. Unlike an absent key, a mismatch is raised for
    // reads as well as writes.
    if (found->second.type != type) {
        result = ZUtils::raiseErrorf(kStateTypeMismatch, renderCategory().id(),
                                     "User defined state %s[%d] was not declared as type %s", textOf(key.symbol),
                                     static_cast<int>(key.slot), accessTypeName(type));
        return nullptr;
    }
    result = ZUtils::kSuccess;
    return &found->second;
}

// Runs `use` on the entry of `key` declared with `type`.
template <class Use>
ZUtils::Result withEntry(UserStateTable& table, SymbolSlotKey key, uint32_t type, Access access, Use use)
{
    // The callback returns nothing, so the result is purely that of the lookup. On a failure it is
    // not run, which leaves the entry, or a reader's output arguments, as they were.
    ZUtils::Result result = ZUtils::kSuccess;
    UserStateDescription* entry = entryOf(table, key, type, access, result);
    if (entry)
        use(*entry);
    return result;
}

// An entry's default, minimum or maximum (`which` 0, 1, 2) of a ranged state of type
// Value: a row of floats or integers, of which a number is the first component.
template <class Value>
Value& rangeValue(UserStateDescription& e, int which)
{
    // Returning a reference lets setRange assign through this and getRange read through it. For a
    // float state set to 0.5 with range 0 to 1, floats[0].x, floats[1].x and floats[2].x become
    // 0.5, 0 and 1, while the other components are left alone.
    if constexpr (std::is_same_v<Value, ZDraw::Vec4f>)
        return e.floats[which];
    else if constexpr (std::is_same_v<Value, float>)
        return e.floats[which].x;
    else if constexpr (std::is_same_v<Value, ZDraw::Vec4i>)
        return e.integers[which];
    else
        return e.integers[which].x;
}

// Value picks the storage and type picks the entry, so the two must agree: Vec4f with kVec4f,
// int32_t with kInteger. The three values are stored as passed, without comparing them with each
// other.
template <class Value>
ZUtils::Result setRange(UserStateTable& table, SymbolSlotKey key, uint32_t type, const Value& value,
                        const Value& minimum, const Value& maximum)
{
    return withEntry(table, key, type, Access::Write, [&](UserStateDescription& e) {
        rangeValue<Value>(e, 0) = value;
        rangeValue<Value>(e, 1) = minimum;
        rangeValue<Value>(e, 2) = maximum;
    });
}

template <class Value>
ZUtils::Result getRange(UserStateTable& table, SymbolSlotKey key, uint32_t type, Value& value, Value& minimum,
                        Value& maximum)
{
    // The outputs are copies, so later changes to the table do not show in them.
    return withEntry(table, key, type, Access::Read, [&](UserStateDescription& e) {
        value = rangeValue<Value>(e, 0);
        minimum = rangeValue<Value>(e, 1);
        maximum = rangeValue<Value>(e, 2);
    });
}

} // namespace

ZUtils::Result declareUserState(UserStateTable& table, SymbolSlotKey key, uint32_t type, const char* description)
{
    // Declaring is not an update: a listed key is refused even when type and description are the
    // same, and its entry keeps its present values.
    if (table.count(key))
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, renderCategory().id(),
                                   "User defined state %s[%d] already exists", textOf(key.symbol),
                                   static_cast<int>(key.slot));
    if (type < kBool || type > kVec4i)
        return ZUtils::raiseErrorf(kStateTypeMismatch, renderCategory().id(), "Unsupported state type %d",
                                   static_cast<int>(type));
    UserStateDescription entry;
    entry.type = type;
    // A null description is stored as empty text, since a std::string cannot be built from a null
    // pointer.
    entry.description = description ? description : "";
    // Both the integer and the float rows are filled whatever the type, so a ranged state starts
    // at zero with the widest range until setUserState narrows it.
    entry.integers[0] = ZMath::Vec4<int32_t>(0);
    entry.integers[1] = ZMath::Vec4<int32_t>(INT32_MIN);
    entry.integers[2] = ZMath::Vec4<int32_t>(INT32_MAX);
    entry.floats[0] = ZMath::Vec4f(0.0f);
    // The lowest float is -FLT_MAX; FLT_MIN is the smallest positive normal value and would shut
    // out zero and all negatives.
    entry.floats[1] = ZMath::Vec4f(-FLT_MAX);
    entry.floats[2] = ZMath::Vec4f(FLT_MAX);
    table.emplace(key, std::move(entry));
    return ZUtils::kSuccess;
}

// A plain query: an absent key is neither logged nor raised, and the outputs stay untouched.
ZUtils::Result userStateInfo(UserStateTable& table, SymbolSlotKey key, uint32_t& type, const char*& description)
{
    auto found = table.find(key);
    if (found == table.end())
        return kStateNotFound;
    type = found->second.type;
    // Points into the entry's own string, so it holds only while that entry exists and its text is
    // unchanged.
    description = found->second.description.c_str();
    return ZUtils::kSuccess;
}

ZUtils::Result userStateKeys(const UserStateTable& table, ZUtils::SymbolPlusSlotCollector** out)
{
    return collectSymbolSlots(
        table,
        [](const auto& entry) {
            return ZUtils::SymbolPlusSlot{entry.first.symbol, entry.first.slot};
        },
        out);
}

ZUtils::Result setUserState(UserStateTable& table, SymbolSlotKey key, const ZDraw::Matrix4f& value)
{
    // A matrix has a default but no minimum or maximum, so it bypasses setRange; bool states do
    // the same.
    return withEntry(table, key, kMatrix, Access::Write, [&](UserStateDescription& e) { e.matrix = value; });
}

ZUtils::Result setUserState(UserStateTable& table, SymbolSlotKey key, const ZDraw::Vec4i& value,
                            const ZDraw::Vec4i& minimum, const ZDraw::Vec4i& maximum)
{
    return setRange(table, key, kVec4i, value, minimum, maximum);
}

ZUtils::Result setUserState(UserStateTable& table, SymbolSlotKey key, const ZDraw::Vec4f& value,
                            const ZDraw::Vec4f& minimum, const ZDraw::Vec4f& maximum)
{
    return setRange(table, key, kVec4f, value, minimum, maximum);
}

ZUtils::Result setUserState(UserStateTable& table, SymbolSlotKey key, float value, float minimum, float maximum)
{
    // Scalars share the vector rows and use only their x component.
    return setRange(table, key, kFloat, value, minimum, maximum);
}

ZUtils::Result setUserState(UserStateTable& table, SymbolSlotKey key, int32_t value, int32_t minimum, int32_t maximum)
{
    return setRange(table, key, kInteger, value, minimum, maximum);
}

ZUtils::Result setUserState(UserStateTable& table, SymbolSlotKey key, bool value)
{
    return withEntry(table, key, kBool, Access::Write, [&](UserStateDescription& e) { e.defaultBool = value; });
}

ZUtils::Result getUserState(UserStateTable& table, SymbolSlotKey key, ZDraw::Matrix4f& value)
{
    return withEntry(table, key, kMatrix, Access::Read, [&](UserStateDescription& e) { value = e.matrix; });
}

ZUtils::Result getUserState(UserStateTable& table, SymbolSlotKey key, ZDraw::Vec4i& value, ZDraw::Vec4i& minimum,
                            ZDraw::Vec4i& maximum)
{
    return getRange(table, key, kVec4i, value, minimum, maximum);
}

ZUtils::Result getUserState(UserStateTable& table, SymbolSlotKey key, ZDraw::Vec4f& value, ZDraw::Vec4f& minimum,
                            ZDraw::Vec4f& maximum)
{
    return getRange(table, key, kVec4f, value, minimum, maximum);
}

ZUtils::Result getUserState(UserStateTable& table, SymbolSlotKey key, float& value, float& minimum, float& maximum)
{
    return getRange(table, key, kFloat, value, minimum, maximum);
}

ZUtils::Result getUserState(UserStateTable& table, SymbolSlotKey key, int32_t& value, int32_t& minimum,
                            int32_t& maximum)
{
    return getRange(table, key, kInteger, value, minimum, maximum);
}

ZUtils::Result getUserState(UserStateTable& table, SymbolSlotKey key, bool& value)
{
    // The counterpart of the bool setter; an undeclared key is logged only, and value is then not
    // assigned.
    return withEntry(table, key, kBool, Access::Read, [&](UserStateDescription& e) { value = e.defaultBool; });
}

ZUtils::Result declareUserStatesOn(const UserStateTable& table, ZDraw::Renderer* device)
{
    for (const auto& [key, e] : table) {
        // The declaration comes first because the default set below refers to the same symbol and
        // slot on the device. A failure in either call ends the walk, and entries already declared
        // are not taken back here.
        ZUtils::Result result = device->declareUserState(key.symbol, key.slot, e.type, e.description.c_str());
        if (ZUtils::failed(result))
            return result;
        // The argument types choose the device overload: x components for scalar states, whole
        // rows for vectors, and no range for bool and matrix.
        switch (e.type) {
        case kBool:
            result = device->setUserStateDefault(key.symbol, key.slot, e.defaultBool);
            break;
        case kInteger:
            result =
                device->setUserStateDefault(key.symbol, key.slot, e.integers[0].x, e.integers[1].x, e.integers[2].x);
            break;
        case kFloat:
            result = device->setUserStateDefault(key.symbol, key.slot, e.floats[0].x, e.floats[1].x, e.floats[2].x);
            break;
        case kVec4f:
            result = device->setUserStateDefault(key.symbol, key.slot, e.floats[0], e.floats[1], e.floats[2]);
            break;
        case kMatrix:
            result = device->setUserStateDefault(key.symbol, key.slot, e.matrix);
            break;
        // Takes the Vec4i states, type 6, the one type declareUserState accepts that has no case
        // above.
        default:
            result = device->setUserStateDefault(key.symbol, key.slot, e.integers[0], e.integers[1], e.integers[2]);
            break;
        }
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result removeUserStatesFrom(const UserStateTable& table, ZDraw::Renderer* device)
{
    for (const auto& entry : table) {
        // Works from the table's present keys, so the table should still list what was declared on
        // the device when this runs. After a failure the remaining entries are not attempted.
        ZUtils::Result result = device->undeclareUserState(entry.first.symbol, entry.first.slot);
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

} // namespace ZRender
