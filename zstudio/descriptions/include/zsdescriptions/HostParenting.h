// The plug-in the editor host consults to put an object under a parent, or to take it
// from there, for parents of the interface ids the plug-in serves (registerUUIDs).
#pragma once

#include <stdint.h>

#include "zsdescriptions/ScenePlugins.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class Entry;

class ParentPlugin : public UUIDPlugin {
public:
    Z_INTERFACE(ParentPlugin, UUIDPlugin, "{14528647-B659-11D9-8001-000EA6B57523}");
    static constexpr int32_t kCanParent = 1;
    static constexpr int32_t kCannotParent = 2;

    // kCanParent when the child may go under the parent, else kCannotParent.
    virtual int32_t canParent(Entry* parent, Entry* child) = 0;
    // Adds the child to the parent (add) or removes it. `properties` (may be null)
    // keeps what a later undo needs.
    virtual ZUtils::Result reparent(bool add, Entry* parent, Entry* child, ZUtils::Unknown* extra,
                                    ZUtils::Unknown* properties) = 0;
};

} // namespace ZStudio
