// The shared part of the shader classes that draw in exactly one phase: the phase
// (stored as "phase"), the sort key drawn when the class is made, and the phase test
// that begins every beginPhase.
#pragma once

#include <stdint.h>

#include "ShaderSupport.h"
#include "zio/Persistent.h"
#include "zrender/RenderPhases.h"
#include "zrender/Shader.h"

namespace ZRender {

// Base is an ImplementAggregatable over SinglePhaseShaderClass (or an interface derived
// from it) and ZIO::Persistent.
template <class Base>
class SinglePhaseShaderClassBase : public Base {
public:
    explicit SinglePhaseShaderClassBase(ZUtils::Unknown* outer) : Base(outer) {}

    ZUtils::Result getPhases(RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*,
                             ZUtils::UInt32Collector** collector) override
    {
        return collectPhase(collector, mPhase);
    }
    uint32_t getSortKey() override { return mSortKey; }

    ZUtils::Result setPhase(uint32_t phase) override
    {
        mPhase = phase;
        markModified(static_cast<SinglePhaseShaderClass*>(this));
        return ZUtils::kSuccess;
    }
    uint32_t getPhase() override { return mPhase; }

    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

protected:
    // Whether a beginPhase for `phase` draws: phase 0 (the class's own drawing) or the
    // class's phase.
    bool drawsIn(uint32_t phase) const { return phase == 0 || phase == mPhase; }

    // Codes the base's fields; versions above 1 fail before anything is coded.
    ZUtils::Result persistPhase(ZIO::Codec* codec, uint32_t version)
    {
        if (version > 1)
            return ZUtils::kFailure;
        return codec->codeUInt32("phase", &mPhase);
    }

private:
    uint32_t mPhase = kPhaseSimpleLighting;
    const uint32_t mSortKey = nextShaderSortKey();
};

} // namespace ZRender
