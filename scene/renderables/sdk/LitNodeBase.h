// LitNodeBase<Impl>: what the drawn nodes share that overlapping lights reach (meshes,
// blend meshes, skins, skin holders): the state block of overrides they are drawn with
// (marking the node modified when it changes), the overlap flag and its stored form,
// the lights whose overlaps the zone reports (drawn with the node), and the world
// matrix their parent link gives.
//
// `Impl` is the node's base below its attribute provider (ChildNodeBaseExt<...>); it
// lists Overlappable and an interface with setOverrides and getOverrides.
#pragma once

#include <stdint.h>

#include "TrackedLights.h"
#include "zio/Persistent.h"
#include "zrender/StateBlock.h"
#include "zscene/Node.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/Ptr.h"

namespace ZScene {

template <class Impl>
class LitNodeBase : public Impl {
public:
    using Impl::Impl;

    ZUtils::Result setOverrides(ZRender::StateBlock* block) override
    {
        if (block == mOverrides.get())
            return ZUtils::kSuccess;
        mOverrides = block;
        markModified(static_cast<Cloneable*>(this));
        return ZUtils::kSuccess;
    }
    ZUtils::Result getOverrides(ZRender::StateBlock** out) override
    {
        if (!mOverrides)
            return ZUtils::kFailure;
        *out = ZUtils::Ptr<ZRender::StateBlock>(mOverrides).detach();
        return ZUtils::kSuccess;
    }

    // Overlappable: overlapping lights are drawn with the node.
    ZUtils::Result trackOverlap(Overlappable* other) override
    {
        mLights.track(other);
        return ZUtils::kSuccess;
    }
    ZUtils::Result untrackOverlap(Overlappable* other) override
    {
        mLights.untrack(other);
        return ZUtils::kSuccess;
    }
    ZUtils::Result setOverlaps(bool overlaps) override
    {
        mOverlaps = overlaps;
        return ZUtils::kSuccess;
    }
    bool getOverlaps() override { return mOverlaps; }

protected:
    const ZMath::Matrix4f& worldMatrix() const { return *this->mInput.parentMatrix(); }
    // The overlap flag as one byte, "overlaps".
    ZUtils::Result codeOverlaps(ZIO::Codec* codec)
    {
        int8_t overlaps = mOverlaps ? 1 : 0;
        const ZUtils::Result result = codec->codeInt8("overlaps", &overlaps);
        if (ZUtils::succeeded(result))
            mOverlaps = overlaps != 0;
        return result;
    }

    bool mOverlaps = false;
    ZUtils::Ptr<ZRender::StateBlock> mOverrides;
    TrackedLights mLights;
};

} // namespace ZScene
