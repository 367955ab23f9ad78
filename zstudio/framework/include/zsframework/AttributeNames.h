// What the editors share about attributes and entries: the display text of an
// attribute id ("Local Box", a draw state's name, the symbol's text, or
// "<unknown symbol> (3000f)") and of an attribute reference (its name and "[slot]"),
// a text coded in the host's project archive as a group of "size" and "value", the
// entries an entry refers to, and the host's object-changed message.
//
//     ZUtils::String text("Input ");
//     ZStudio::formatAttributeRef({0x30004, 0}, text);   // "Input World Matrix[0]"
#pragma once

#include <stdint.h>

#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZIO {
class Codec;
}

namespace ZStudio {

// The block of draw-state symbols, whose texts all begin with "ZDraw::State".
inline constexpr uint32_t kFirstDrawStateSymbol = 0x20000;
inline constexpr uint32_t kLastDrawStateSymbol = 0x20064;
inline constexpr uint32_t kDrawStatePrefixLength = 12;
inline bool isDrawStateSymbol(uint32_t id)
{
    return id >= kFirstDrawStateSymbol && id <= kLastDrawStateSymbol;
}

// An attribute of a node and its slot; slot -1 stands for no particular slot.
struct AttributeRef {
    uint32_t id = 0;
    int32_t slot = -1;
};

// Appends the attribute's display name: the scene object manager's name for it, else
// a draw state's name without its prefix, else the symbol's text, else
// "<unknown symbol> (%x)". The text's UTF-8.
const char* appendSymbolName(uint32_t id, ZUtils::String& text);
// The name, and "[%d]" for a slot other than -1. The text's UTF-8.
const char* formatAttributeRef(const AttributeRef& reference, ZUtils::String& text);

// Codes the text as the group `group` of "size" (bytes, no terminator) and, when not
// empty, "value" (the bytes and their zero). 0, or the archive's first failure (the
// group is left open then, and a text being read may be partly filled); a stored size
// of 0xFFFFFFFF is refused with kInvalidData.
ZUtils::Result codeString(ZIO::Codec* archive, const char* group, ZUtils::String& text);

// A new host list of the entries that the entry refers to (empty when the host keeps
// no references); null when the host makes no lists.
ZUtils::Ptr<ObjectList> collectReferencedObjects(Entry* entry);
// A new host set over that list (over no list without an entry) for a handler's
// getReferencedObjects; 0, or kFailure (null) when the host makes no sets.
ZUtils::Result createReferencedObjectSet(Entry* entry, ObjectSet** out);
// A handler's getReferencedObjects for an object given as its entry: that set in `out`;
// none (and 0) when the object is no entry.
ZUtils::Result referencedObjectsOfEntry(ZUtils::Unknown* object, ZUtils::Unknown** out);

// Sends the object-changed message (kEntryChangedMessage) about the entry through the
// entry manager, with the argument; the manager's result.
ZUtils::Result notifyObjectChanged(EntryManager* manager, Entry* entry, ZUtils::Unknown* argument);

} // namespace ZStudio
