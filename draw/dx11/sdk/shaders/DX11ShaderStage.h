// A shader stage of this device: the shared stage, and for the compute stage the
// unordered-access views of its texture entries, set in texture-slot order.
#pragma once

#include <stdint.h>

#include <vector>

#include "DX11Api.h"
#include "zdrawd3d/ShaderProgramBase.h"

namespace ZDraw {

inline constexpr uint32_t kStageCount = DX11Api::kStageCount;

class DX11ShaderStage final : public ShaderProgramBase<DX11Api> {
public:
    using ShaderProgramBase::ShaderProgramBase;

private:
    void bindMore(DX11RendererImpl* device) override;
    void unbindMore(DX11RendererImpl* device) override;

    std::vector<ComPtr<ID3D11UnorderedAccessView>> mUnorderedViews;
    uint32_t mUnorderedCount = 0;
};

} // namespace ZDraw
