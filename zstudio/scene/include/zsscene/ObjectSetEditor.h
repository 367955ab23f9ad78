// The object set's editor objects in zsscene: the handler of ZShell::ObjectSet and
// ZShell::CObjectSet, whose page "Objects" is a table of the set's keys and the objects
// they hold (chosen among the entries of the set's element type, "<null>" for none,
// "<embedded>" for an object no entry lists), with a "<new entry>" row that adds a key
// and "Remove from objects" in the table's menu. Setting or removing a key is one
// undoable, stored action (kSetObjectActionClass, version 1).
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr ZUtils::UUID kObjectSetHandlerClass = ZUtils::UUID::literal("{1D1EFD40-133B-11DB-AFDA-00FFE4CA8D1F}");
inline constexpr ZUtils::UUID kSetObjectActionClass = ZUtils::UUID::literal("{4CB5FF90-7A6E-11DD-A3EA-00FFF7E4FA55}");
// The table of the page.
inline constexpr const char* kObjectSetTableName = "ZStudio::StdObjObjectSetHelpers::ObjectTable";

} // namespace ZStudio
