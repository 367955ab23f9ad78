// Console commands that expose stored objects: "dumpobject" (writes a named object to
// a URI through the object persister of the URI's media type) and "display" (prints
// the fields of objects found by name or id in the open databases, or read back from
// a dumped file).
#pragma once

#include "zeditcommand/EditCommandBase.h"

namespace ZStore {

class DumpObjectCommand final : public EditCommandBase {
public:
    DumpObjectCommand();
    ZUtils::Result run(EditContext* context) override;
};

class ShowObjectCommand final : public EditCommandBase {
public:
    ShowObjectCommand();
    ZUtils::Result run(EditContext* context) override;
};

} // namespace ZStore
