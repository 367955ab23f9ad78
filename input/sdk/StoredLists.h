// Coding of the stored lists of compound attributes and mappings: a group holding
// "size" and that many "element" entries. When reading, an element of a class not
// installed is skipped and the list keeps the elements read; any other failed element
// ends the list; a stored count out of range (zio/StoredCount.h) is refused before it
// drives the loop.
//
// Attributes are read into their place in the holder (the single field, the list's
// entry, which stays put): an attribute stored on its own in a database is delivered
// there by its loader after the read. Until the holder's post-load call an entry may
// therefore still be empty; holders skip empty entries and drop them once loaded
// (dropEmpty).
#pragma once

#include <stdint.h>

#include <vector>

#include "zio/Persistent.h"
#include "zshell/Attribute.h"
#include "zutils/Ptr.h"

namespace ZInput {

// The codec's flags for a single object field and for an element of a list.
inline constexpr uint32_t kSingleObject = 4;
inline constexpr uint32_t kListElement = 8;

ZUtils::Result codeAttribute(ZIO::Codec* codec, const char* name, ZUtils::Ptr<ZShell::Attribute>& attribute);
ZUtils::Result codeAttributeList(ZIO::Codec* codec, const char* name,
                                 std::vector<ZUtils::Ptr<ZShell::Attribute>>& list);
ZUtils::Result codeSymbolList(ZIO::Codec* codec, const char* name, std::vector<uint32_t>& list);
ZUtils::Result codeUInt32List(ZIO::Codec* codec, const char* name, std::vector<uint32_t>& list);
// Removes the entries that stayed empty, keeping the order of the others.
void dropEmpty(std::vector<ZUtils::Ptr<ZShell::Attribute>>& list);

} // namespace ZInput
