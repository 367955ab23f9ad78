// Values of an entry's engine attributes: the scene plug-ins of the entry's class
// describe its attributes (an id, a display name, a value description and a value
// type); a matrix attribute (a transform's local and world matrices) is shown
// read-only on the entry's page and found by its display name. Reading a transform's
// first brings it up to date with its values and its parent, so that a computed
// matrix follows the values it comes from at once.
#pragma once

#include "zsdescriptions/Controls.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

class ControlGroupImpl;
class EntryImpl;

// The value of the matrix attribute that the entry's scene plug-ins name `name`; null
// without one.
ZUtils::Ptr<ZStudio::Value> attributeValue(EntryImpl* entry, const char* name);
// Adds to the page a value of each described matrix attribute of the entry, in the
// plug-ins' order (each attribute once).
void addAttributeValues(EntryImpl* entry, ControlGroupImpl* page);

} // namespace ZStudioHost
