// The operations on a user-state table: declaring entries, reading and writing their
// defaults and ranges by type, and declaring them on (and removing them from) a draw
// device.
#pragma once

#include <stdint.h>

#include "UserStateTable.h"
#include "zdraw/DrawTypes.h"
#include "zutils/Collectors.h"

namespace ZDraw {
class Renderer;
}

namespace ZRender {

// A new entry with the defaults of its type. "User defined state %s[%d] already
// exists" (kInvalidData) for a listed key, "Unsupported state type %d" (0x80040307)
// for a type outside 1 to 6.
ZUtils::Result declareUserState(UserStateTable& table, SymbolSlotKey key, uint32_t type, const char* description);
// 0x80040308 (no message) when the key is not listed. The description stays owned by
// the table.
ZUtils::Result userStateInfo(UserStateTable& table, SymbolSlotKey key, uint32_t& type, const char*& description);
ZUtils::Result userStateKeys(const UserStateTable& table, ZUtils::SymbolPlusSlotCollector** out);

// The typed access: "User defined state %s[%d] has not been declared" (0x80040308)
// for an absent key, "... was not declared as type <type>" (0x80040307) for another type.
ZUtils::Result setUserState(UserStateTable& table, SymbolSlotKey key, const ZDraw::Matrix4f& value);
ZUtils::Result setUserState(UserStateTable& table, SymbolSlotKey key, const ZDraw::Vec4i& value,
                            const ZDraw::Vec4i& minimum, const ZDraw::Vec4i& maximum);
ZUtils::Result setUserState(UserStateTable& table, SymbolSlotKey key, const ZDraw::Vec4f& value,
                            const ZDraw::Vec4f& minimum, const ZDraw::Vec4f& maximum);
ZUtils::Result setUserState(UserStateTable& table, SymbolSlotKey key, float value, float minimum, float maximum);
ZUtils::Result setUserState(UserStateTable& table, SymbolSlotKey key, int32_t value, int32_t minimum, int32_t maximum);
ZUtils::Result setUserState(UserStateTable& table, SymbolSlotKey key, bool value);
ZUtils::Result getUserState(UserStateTable& table, SymbolSlotKey key, ZDraw::Matrix4f& value);
ZUtils::Result getUserState(UserStateTable& table, SymbolSlotKey key, ZDraw::Vec4i& value, ZDraw::Vec4i& minimum,
                            ZDraw::Vec4i& maximum);
ZUtils::Result getUserState(UserStateTable& table, SymbolSlotKey key, ZDraw::Vec4f& value, ZDraw::Vec4f& minimum,
                            ZDraw::Vec4f& maximum);
ZUtils::Result getUserState(UserStateTable& table, SymbolSlotKey key, float& value, float& minimum, float& maximum);
ZUtils::Result getUserState(UserStateTable& table, SymbolSlotKey key, int32_t& value, int32_t& minimum,
                            int32_t& maximum);
ZUtils::Result getUserState(UserStateTable& table, SymbolSlotKey key, bool& value);

// Declares every entry on the device, in key order, with its default and range; the
// first failure is returned.
ZUtils::Result declareUserStatesOn(const UserStateTable& table, ZDraw::Renderer* device);
// Undeclares every entry on the device, in key order; the first failure is returned.
ZUtils::Result removeUserStatesFrom(const UserStateTable& table, ZDraw::Renderer* device);

} // namespace ZRender
