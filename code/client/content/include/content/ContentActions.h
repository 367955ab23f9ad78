// The content actions: work items of the background work queue that bring content in
// (load actions) or take it out again (unload actions). Every load action can make
// the unload action that undoes it.
#pragma once

#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

namespace HV {

class UnloadAction;

class ContentAction : public ZUtils::WorkItem {
public:
    Z_INTERFACE(ContentAction, ZUtils::WorkItem, "{67DD7D6B-E804-11DF-8156-001CDF9D2E58}");
};

class LoadAction : public ContentAction {
public:
    Z_INTERFACE(LoadAction, ContentAction, "{B918C099-E8DF-11DF-8156-001CDF9D2E58}");

    // A new unload action that undoes this one, with a reference; 0.
    virtual ZUtils::Result createUnloadAction(UnloadAction** out) = 0;
};

class UnloadAction : public ContentAction {
public:
    Z_INTERFACE(UnloadAction, ContentAction, "{21D24AC0-01F5-11E0-8659-001CDF9D2E58}");
};

} // namespace HV
