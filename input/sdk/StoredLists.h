// Coding of the stored lists of compound attributes and mappings: a group holding
// "size" and that many "element" entries. When reading, an element that fails is
// skipped and the list keeps the elements read; a stored count out of range
// (zio/StoredCount.h) is refused before it drives the loop.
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

} // namespace ZInput
