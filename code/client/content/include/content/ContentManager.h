// The content manager: the process-wide singleton that loads the infospace (the tree
// of info nodes rooted at "UniverseClickable") one content action at a time on the
// background work queue, every required action before any luxury one, and unloads
// it again.
//
//     ZUtils::Ptr<HV::ContentManager> content(HV::CContentManager::kCLSID);
//     content->loadInfospace();        // the engine's ticks then do the work
#pragma once

#include "content/ClickableInfonode.h"
#include "zutils/Unknown.h"

namespace HV {

class ContentManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(ContentManager, ZUtils::Unknown, "{6CB83C5B-E802-11DF-8156-001CDF9D2E58}");

    // Starts loading from the root; kFailure unless idle.
    virtual ZUtils::Result loadInfospace() = 0;
    // Registers a node under its name (a name registered already keeps its node in
    // the map; the list still grows); 0.
    virtual ZUtils::Result addClickableInfonode(ClickableInfonode* node, const char* name) = 0;
    // The node of the name with a reference; kFailure, `out` untouched, when unknown.
    virtual ZUtils::Result getClickableInfonode(const char* name, ClickableInfonode** out) = 0;
    // Drops the node of the name; kFailure when unknown.
    virtual ZUtils::Result removeClickableInfonode(const char* name) = 0;
    // Cancels the running action and unloads the whole tree; 0 when idle, kFailure
    // while unloading.
    virtual ZUtils::Result unloadInfospace() = 0;
    virtual bool isUnloading() = 0;
    // Stops at once (the running action cancelled, the nodes kept); 0.
    virtual ZUtils::Result abort() = 0;
};

struct CContentManager {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{4E46C39B-E80C-11DF-8156-001CDF9D2E58}");
};

// The root of the infospace.
inline constexpr const char* kRootInfonode = "UniverseClickable";

} // namespace HV
