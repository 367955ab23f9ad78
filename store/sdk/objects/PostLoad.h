// The post-load call of a stored object, made once the object and the objects it
// refers to have been delivered. The queue and the work entry of the loader that
// makes it are passed along for objects that could schedule further work; the
// persistence interface of this build takes no arguments, so they are not used.
#pragma once

#include "zio/Persistent.h"
#include "zutils/WorkQueue.h"

namespace ZStore {

inline ZUtils::Result callOnLoaded(ZIO::Persistent* object, ZUtils::WorkQueue* /*queue*/,
                                   ZUtils::WorkHandle* /*workEntry*/)
{
    return object->onLoaded();
}

} // namespace ZStore
