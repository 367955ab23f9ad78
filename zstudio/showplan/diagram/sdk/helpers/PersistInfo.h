// What the diagram's stored objects (the timeline diagram, its view, the diagram
// display and the tool box) answer to Persistable::getPersistInfo: their own class id
// and the version this build writes; kInvalidData, raised, without places for them.
#pragma once

#include <stdint.h>

#include "zutils/Result.h"
#include "zutils/UUID.h"

namespace ZStudio::TimelineDiagramHelpers {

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
