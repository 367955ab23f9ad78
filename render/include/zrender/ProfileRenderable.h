// Profile renderables: the frame steps a shader profile adds to every frame rendered
// under it. Each queues itself into its phase when scheduled and, when the render
// context reaches it, does what its fields ask, in this order: push and pop the render
// target, set a target, save, un-override, restore, apply and override state blocks,
// bind a texture to a sampler entry, clear, draw a screen quad with a shader, run a
// compute shader, flip double-buffered render textures, and render the scene again
// under another profile into a target.
//
//     ZRender::CProfileRenderable blur;
//     blur->setPhase(ZRender::kPhaseForeground);
//     blur->setTarget(halfSizeTarget);
//     blur->setQuad(blurShader, full, full);         // boxes of (minimum, maximum) corners
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zrender/Renderable.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace ZRender {

class RenderTarget;
class RenderTexture;
class Shader;
class ShaderFilter;
class ShaderProfile;
class StateBlock;
class Texture;

// A rectangle of the unit square: its minimum and maximum corners.
struct QuadBox {
    ZMath::Vec2<float> bmin{0.0f, 0.0f};
    ZMath::Vec2<float> bmax{1.0f, 1.0f};
};

class ProfileRenderable : public Renderable {
public:
    Z_INTERFACE(ProfileRenderable, Renderable, "{4C7718E6-AD36-11DA-8F00-000FEAE922AD}");

    virtual ZUtils::Result setPhase(uint32_t phase) = 0;
    virtual uint32_t getPhase() = 0;
    // Scheduled only when the filter's variables hold in the profile.
    virtual ZUtils::Result setFilter(ShaderFilter* filter) = 0;
    virtual ZUtils::Result getFilter(ShaderFilter** out) = 0;
    virtual ZUtils::Result setSetBlock(StateBlock* block) = 0;
    virtual ZUtils::Result getSetBlock(StateBlock** out) = 0;
    virtual ZUtils::Result setSaveBlock(StateBlock* block) = 0;
    virtual ZUtils::Result getSaveBlock(StateBlock** out) = 0;
    virtual ZUtils::Result setRestoreBlock(StateBlock* block) = 0;
    virtual ZUtils::Result getRestoreBlock(StateBlock** out) = 0;
    virtual ZUtils::Result setAddOverrideBlock(StateBlock* block) = 0;
    virtual ZUtils::Result getAddOverrideBlock(StateBlock** out) = 0;
    virtual ZUtils::Result setRmOverrideBlock(StateBlock* block) = 0;
    virtual ZUtils::Result getRmOverrideBlock(StateBlock** out) = 0;
    // 1 colour, 2 depth, 4 stencil.
    virtual ZUtils::Result setClearMask(uint32_t mask) = 0;
    virtual uint32_t getClearMask() = 0;
    virtual ZUtils::Result setSaveRenderTarget(bool on) = 0;
    virtual bool getSaveRenderTarget() = 0;
    virtual ZUtils::Result setRestoreRenderTarget(bool on) = 0;
    virtual bool getRestoreRenderTarget() = 0;
    virtual ZUtils::Result setTarget(RenderTarget* target) = 0;
    virtual ZUtils::Result getTarget(RenderTarget** out) = 0;
    virtual ZUtils::Result setQuad(Shader* shader, const QuadBox& source, const QuadBox& destination) = 0;
    virtual ZUtils::Result getQuad(Shader** shader, QuadBox& source, QuadBox& destination) = 0;
    // The list of textures to flip becomes this one texture.
    virtual ZUtils::Result setSwapTexture(RenderTexture* texture) = 0;
    virtual ZUtils::Result getSwapTextures(ZUtils::UnknownCollector** out) = 0;
    // The texture when the list holds exactly one; otherwise *out is left alone.
    virtual ZUtils::Result getSwapTexture(RenderTexture** out) = 0;
    virtual ZUtils::Result setTexture(uint32_t entry, Texture* texture) = 0;
    virtual ZUtils::Result getTexture(uint32_t& entry, Texture** out) = 0;
    virtual ZUtils::Result setActive(bool on) = 0;
    virtual bool isActive() = 0;
    // Renders the scene again under `profile` into `target`, with the view and
    // projection read from the named matrix states; turns save render target on.
    virtual ZUtils::Result setSubRender(RenderTarget* target, ShaderProfile* profile, uint32_t viewState,
                                        uint32_t projectionState) = 0;
    virtual ZUtils::Result getSubRender(RenderTarget** target, ShaderProfile** profile, uint32_t& viewState,
                                        uint32_t& projectionState) = 0;
    // Lets the target drop its device target (after the profile's variables changed).
    virtual ZUtils::Result invalidate() = 0;
    virtual ZUtils::Result addSwapTexture(RenderTexture* texture) = 0;
    virtual ZUtils::Result removeSwapTexture(RenderTexture* texture) = 0;
    virtual ZUtils::Result setComputeShader(Shader* shader, uint32_t x, uint32_t y, uint32_t z) = 0;
    virtual ZUtils::Result getComputeShader(Shader** shader, uint32_t& x, uint32_t& y, uint32_t& z) = 0;
};

class CProfileRenderable : public ZUtils::Ptr<ProfileRenderable> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{79181D96-AD36-11DA-8F00-000FEAE922AD}");
    CProfileRenderable() : Ptr(kCLSID) {}
};

} // namespace ZRender
