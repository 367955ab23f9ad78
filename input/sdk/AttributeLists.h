// The attribute lists of the input devices, the input mappings and the compound
// attributes: found by id and slot, and handed out whole in a collector.
#pragma once

#include <stdint.h>

#include <vector>

#include "zshell/Attribute.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace ZInput {

using AttributeList = std::vector<ZUtils::Ptr<ZShell::Attribute>>;

// The first attribute of the list with that id and slot, with a reference;
// kNoSuchAttribute (and null) when there is none.
ZUtils::Result findAttribute(const AttributeList& attributes, uint32_t id, uint32_t slot, ZShell::Attribute** out);

// A new collector of `first` (when there is one) and then the attributes of the list,
// null entries left out; kFailure (and null) when no collector can be made.
ZUtils::Result collectAttributes(ZUtils::Unknown* first, const AttributeList& attributes,
                                 ZUtils::UnknownCollector** out);

} // namespace ZInput
