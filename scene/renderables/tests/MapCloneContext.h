// A clone context over a plain map, for the clone tests; copies are made by class id.
#pragma once

#include <map>

#include "zscene/CloneContext.h"
#include "zutils/Implement.h"

namespace RenderablesTest {

// The keys are plain pointers and the values hold references: the context keeps the copies alive,
// while the sources must outlive it.
class MapCloneContext final : public ZUtils::Implement<ZScene::CloneContext> {
public:
    ZUtils::Result getClone(ZUtils::Unknown* source, ZUtils::Unknown** out) override
    {
        // An unmapped source is answered with itself and kFailure, so `out` carries a reference to
        // release either way. For that reason `source` must not be null when it has no mapping.
        auto found = mCopies.find(source);
        *out = found == mCopies.end() ? source : found->second.get();
        (*out)->addRef();
        return found == mCopies.end() ? ZUtils::kFailure : ZUtils::kSuccess;
    }
    ZUtils::Result getSource(ZUtils::Unknown*, ZUtils::Unknown**) override { return ZUtils::kFailure; }
    ZUtils::Result addMapping(ZUtils::Unknown* source, ZUtils::Unknown* copy) override
    {
        // Mapping the same source again replaces its earlier copy.
        mCopies[source] = copy;
        return ZUtils::kSuccess;
    }
    ZUtils::Result createClone(const ZUtils::UUID& classId, const ZUtils::UUID& interfaceId, ZUtils::Unknown* source,
                               void** out) override
    {
        ZUtils::Ptr<ZUtils::Unknown> made(classId);
        if (!made)
            return ZUtils::kFailure;
        // Mapped before the interface is asked for, so getClone finds the copy even if that query
        // fails.
        addMapping(source, made.get());
        return made->queryInterface(interfaceId, out);
    }
    bool getFlag() override { return true; }
    ZUtils::Result setFlag(bool) override { return ZUtils::kSuccess; }

private:
    std::map<ZUtils::Unknown*, ZUtils::Ptr<ZUtils::Unknown>> mCopies;
};

} // namespace RenderablesTest
