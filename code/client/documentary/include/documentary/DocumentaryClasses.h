// The class ids of the documentaries: the documentary, made by class id (or read from a
// database), and the documentary manager (a singleton whose id is
// HV::kDocumentaryManagerClass) that lists those content has loaded:
//
//     ZUtils::Ptr<HV::DocumentaryManager> documentaries(HV::kDocumentaryManagerClass);
#pragma once

#include "content/AttractServices.h"
#include "navigator/Documentary.h"

namespace HV {

struct CDocumentary {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{13EAA63A-EA43-11DD-AC81-00FF0F6F5C16}");
};

} // namespace HV
