// The driver's state block: states kept in the shared state storage, applied to and
// captured from the device that made it through its typed sets and gets.
#pragma once

#include "DX10Resource.h"
#include "zdraw/Renderer.h"
#include "zdraw/StateBlock.h"
#include "zdrawstates/StateBlockBase.h"
#include "zdrawstates/StoredStateBlock.h"
#include "zutils/Implement.h"

namespace ZDraw {

class DX10RendererImpl;

class DX10StateBlock : public StoredStateBlock<ZUtils::Implement<StateBlock, StateBlockBase>>, public DX10Resource {
public:
    explicit DX10StateBlock(DX10RendererImpl* renderer);
    ~DX10StateBlock() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    ZUtils::Result apply() override;
    ZUtils::Result capture() override;

    void releaseDeviceObjects() override {}
    void detachRenderer() override { mRenderer = nullptr; }

private:
    DX10RendererImpl* mRenderer;
};

} // namespace ZDraw
