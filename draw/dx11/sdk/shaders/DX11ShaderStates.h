// What the programmable and the standard shader share: they are state blocks of their
// own (parameter states applied and captured through the device) and keep the device
// states they save and restore around each draw.
#pragma once

#include "DX11BufferEntry.h"
#include "DX11Queries.h"
#include "DX11Resource.h"
#include "zdrawstates/StateBlockBase.h"
#include "zdrawstates/StoredStateBlock.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class DX11RendererImpl;

// Interface is the shader's draw interface; the code is instantiated for the two
// shaders in DX11ShaderStates.cpp.
template <class Interface>
class DX11ShaderStates : public StoredStateBlock<ZUtils::Implement<Interface, StateBlockBase>>,
                         public DX11Resource,
                         public DX11BufferProvider {
public:
    // Joins the device's resources (as a sampler holder).
    explicit DX11ShaderStates(DX11RendererImpl* renderer);
    ~DX11ShaderStates() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    // Drops the saved device states too.
    ZUtils::Result clear() override;
    // The keys collected so far, even when the collector fails part way.
    ZUtils::Result getStates(ZUtils::SymbolPlusSlotCollector** states) override;
    ZUtils::Result apply() override;
    ZUtils::Result capture() override;

    ZUtils::Result addShaderState(uint32_t id, uint32_t index) override;
    ZUtils::Result getShaderStates(ZUtils::SymbolPlusSlotCollector** states) override;

    void releaseDeviceObjects() override {}
    void detachRenderer() override { mRenderer = nullptr; }

protected:
    DX11RendererImpl* mRenderer;
    // The device states saved before each draw and put back after it.
    ZUtils::Ptr<DX11StateBlock> mSaved;
};

} // namespace ZDraw
