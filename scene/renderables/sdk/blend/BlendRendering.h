// What the blend mesh hands its drawing path: the blend-shape sets, the set-up made
// once per node for its device (generic or Direct3D) and the renderable made once per
// base.
#pragma once

#include <stdint.h>

#include <deque>
#include <vector>

#include "zdraw/Renderer.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zscenerenderables/MeshData.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace ZScene {

// A base and its shapes (shape i is driven by weight i; entries may be none).
struct BlendShapeSet {
    ZUtils::Ptr<IndexedMeshData> md;
    std::vector<ZUtils::Ptr<IndexedMeshData>> shapes;

    bool hasFirstShape() const { return !shapes.empty() && shapes.front(); }
};

// The weights, in storage that keeps each weight in place as the list grows (the
// weight attributes are bound to them).
using BlendWeights = std::deque<float>;

class BlendRenderable : public ZUtils::Unknown {
public:
    Z_INTERFACE(BlendRenderable, ZUtils::Unknown, "{5C60829B-E96D-11DD-8658-001BFC65C205}");
    virtual ZUtils::Result build(ZDraw::Renderer* device) = 0;
    // Binds what the frame needs and adds the phases the base's shader draws in.
    virtual ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                          ZRender::ShaderProfile* profile, ZUtils::UInt32Collector** phases) = 0;
    virtual ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* node) = 0;
    virtual bool isValid() = 0;
};

class BlendRenderSetup : public ZUtils::Unknown {
public:
    Z_INTERFACE(BlendRenderSetup, ZUtils::Unknown, "{A0559F5E-13B6-11DE-981C-001BFC65C205}");
    // At every scheduling: writes the current weights for the device.
    virtual ZUtils::Result prepare(ZDraw::Renderer* device, const BlendWeights& weights) = 0;
    // At every drawing, before the bases: applies what prepare wrote.
    virtual ZUtils::Result bind() = 0;
    virtual ZUtils::Result createRenderable(ZDraw::Renderer* device, const BlendShapeSet& set,
                                            BlendRenderable** out) = 0;
};

// The Direct3D set-up for a device that answers either Direct3D interface, else the
// generic one.
ZUtils::Ptr<BlendRenderSetup> makeBlendRenderSetup(ZDraw::Renderer* device);
ZUtils::Ptr<BlendRenderSetup> makeGenericBlendRenderSetup();
ZUtils::Ptr<BlendRenderSetup> makeDirect3DBlendRenderSetup();

} // namespace ZScene
