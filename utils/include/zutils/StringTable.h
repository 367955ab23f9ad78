// The string table: display texts by symbol identifier, grouped under table names
// so that a whole group can be dropped at once.
//
//     ZUtils::CStringTable table;                     // the process-wide table
//     table->add("menus", symbols->intern("Quit"), "Quit the program");
//     const char* text = table->getString(id);        // "" when there is none
//     table->removeGroup("menus");
//
// An identifier has at most one entry, whatever its group. The table takes no
// lock: use it from one task at a time.
#pragma once

#include <stdint.h>

#include "zutils/Enumerators.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZUtils {

// The identifier has an entry already.
inline constexpr Result kStringEntryExists = resultCode(0x80040008);

class StringTable : public Unknown {
public:
    Z_INTERFACE(StringTable, Unknown, "{5080421B-2D30-11DF-A853-001BFC65C205}");

    // The entry's text (owned by the table), or "" when there is none.
    virtual const char* getString(uint32_t id) = 0;
    // Adds an entry under the group (made when new); kStringEntryExists when the
    // identifier has an entry already (the group is made all the same).
    virtual Result add(const char* group, uint32_t id, const char* text) = 0;
    // Adds the pairs (ids[i], texts[i]) until either enumerator ends; stops with
    // kStringEntryExists at the first identifier that has an entry (the pairs
    // before it stay).
    virtual Result addList(const char* group, EnumUInt32* ids, EnumString* texts) = 0;
    // Removes the group and every entry added under it; an unknown group changes
    // nothing. Always 0.
    virtual Result removeGroup(const char* group) = 0;
};

// A reference to the process-wide string table.
class CStringTable : public Ptr<StringTable> {
public:
    static constexpr UUID kCLSID = UUID::literal("{5080421C-2D30-11DF-A853-001BFC65C205}");
    CStringTable() : Ptr(kCLSID) {}
};

} // namespace ZUtils
