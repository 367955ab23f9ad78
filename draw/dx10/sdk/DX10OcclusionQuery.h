// An occlusion query: the samples that passed the depth test between begin and end,
// over a Direct3D 10 occlusion query made with the query object (or, after a refusal,
// at the next begin).
#pragma once

#include <stdint.h>

#include "DX10Resource.h"
#include "zd3d11/D3D10.h"
#include "zdraw/Renderer.h"
#include "zdrawd3d/ComPtr.h"
#include "zutils/Implement.h"

namespace ZDraw {

class DX10RendererImpl;

class DX10OcclusionQuery : public ZUtils::Implement<OcclusionQuery>, public DX10Resource {
public:
    explicit DX10OcclusionQuery(DX10RendererImpl* renderer);
    ~DX10OcclusionQuery() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    ZUtils::Result begin() override;
    ZUtils::Result end() override;
    // Polls until the count is ready; its low 32 bits, or 0 on any failure.
    uint32_t getResult() override;

    void releaseDeviceObjects() override { mQuery.reset(); }
    void detachRenderer() override { mRenderer = nullptr; }

private:
    // Makes the Direct3D query; false (reported) when the device refuses it.
    bool makeQuery();

    DX10RendererImpl* mRenderer;
    ComPtr<ID3D10Query> mQuery;
};

} // namespace ZDraw
