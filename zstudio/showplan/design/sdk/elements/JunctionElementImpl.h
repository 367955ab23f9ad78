// The junction ("ZShowPlan::CJunctionElement"): a placeholder with a "start" and an
// "end" connector for other elements to be timed from. It has nothing to run.
#pragma once

#include <stdint.h>

#include "zsshowplanbase/StandardElementBase.h"
#include "zsshowplandesign/StandardElements.h"

namespace ZShowPlan {

class JunctionElementImpl final
    : public StandardElementBase<
          TimeElementBase<TimeElement, JunctionElement, ZIO::Persistent, TimeElementExecutorFactory>> {
public:
    static constexpr ZUtils::UUID kCLSID = CJunctionElement::kCLSID;

    explicit JunctionElementImpl(ZUtils::Unknown* outer) : StandardElementBase(outer) {}

    // Success with `out` as given: a junction is never scheduled.
    ZUtils::Result createExecutor(TimeElementExecutor**) override { return ZUtils::kSuccess; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override { return answerVersion1(kCLSID, info); }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override
    {
        return persistVersion1(codec, version, false, [] { return ZUtils::kSuccess; });
    }
};

} // namespace ZShowPlan
