// What the diagram's objects answer through out parameters, each raising kInvalidData
// without a place for the answer: an object they hold, handed out with a reference of
// its own (null when they hold none), and what their stored kinds (the timeline
// diagram, its view, the diagram display and the tool box) answer to
// Persistable::getPersistInfo, their own class id and the version this build writes.
#pragma once

#include <stdint.h>

#include "zutils/Result.h"
#include "zutils/UUID.h"

namespace ZStudio::TimelineDiagramHelpers {

template <class T, class U>
ZUtils::Result handOut(U* object, T** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = object;
    if (*out)
        (*out)->addRef();
    return ZUtils::kSuccess;
}

inline ZUtils::Result answerPersistInfo(const ZUtils::UUID& ownClass, uint32_t ownVersion, ZUtils::UUID* classId,
                                        uint32_t* version)
{
    if (!classId || !version)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *classId = ownClass;
    *version = ownVersion;
    return ZUtils::kSuccess;
}

} // namespace ZStudio::TimelineDiagramHelpers
