#pragma once
// A light matrix provider for the cascade renders' tests: it records each camera slice it
// is handed, and its light matrix (under the opaque and the transparent name) moves points
// by the number of slices recorded so far, so each cascade's published matrix tells which
// slice it was made for. Tests register it under kClass.
#include <vector>

#include "zio/Persistent.h"
#include "zrender/LightMatrixProvider.h"
#include "zshell/Attribute.h"
#include "zutils/Implement.h"

namespace ZRenderTest {

class RecordingLightMatrixProvider final
    : public ZUtils::ImplementAggregatable<ZRender::LightMatrixProvider, ZShell::AttributeProvider, ZIO::Persistent> {
public:
    static constexpr ZUtils::UUID kClass = ZUtils::UUID::literal("{3D0F5E0A-7C1B-4E55-9E0B-5A0C2B7E61A1}");
    explicit RecordingLightMatrixProvider(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    struct Slice {
        float nearClip, farClip;
        float window[4];
    };
    std::vector<Slice> slices;

    ZUtils::Result setFrustum(float nearClip, float farClip, const float window[4]) override;
    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override;
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override;
    ZUtils::Result getFrustum(float&, float&, float[4]) override { return ZUtils::kFailure; }
    ZUtils::Result clearFrustum() override { return ZUtils::kSuccess; }
    ZUtils::Result updateMatrices(ZRender::SpotLight*, ZRender::RenderContext*) override { return ZUtils::kSuccess; }
    ZUtils::Result applyStates(ZRender::RenderContext*) override { return ZUtils::kSuccess; }
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec*, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }
};

} // namespace ZRenderTest
