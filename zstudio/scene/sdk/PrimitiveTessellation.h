// The rows of the primitives' pages that set how finely a primitive is tessellated
// (its rings and sections): the same limits for every primitive.
#pragma once

#include "zsdescriptions/Controls.h"
#include "zsdescriptions/ValueDescs.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// A count from 0 to 1000, in steps of 16.
inline ZUtils::Ptr<ControlDesc> tessellationDesc(const char* key, const char* label, const char* help)
{
    return createUIntValueDesc({key, label, help, nullptr}, 2, 0, 1000, 16);
}

} // namespace ZStudio
