// What the data creators' draw device path shares: the Screen's renderer, a planet
// texture's render target, the shader classes of the data-creators profile, and one
// of their phases begun for drawing a sprite.
//
//     HV::GPUPhase phase(shaderClass, profile, renderer);
//     if (ZUtils::succeeded(phase.activate()))
//         sprites->render(whole, whole, phase.parameters(), renderer);   // ended with `phase`
#pragma once

#include <stdint.h>

#include <array>
#include <functional>
#include <vector>

#include "planet/Texture.h"
#include "planetcreatorbase/DummyRenderContext.h"
#include "zdraw/Renderer.h"
#include "zrender/Shader.h"
#include "zrender/ShaderProfile.h"
#include "zutils/Ptr.h"

namespace HV {

// The Screen's renderer; kFailure without one.
ZUtils::Result getScreenRenderer(ZUtils::Ptr<ZDraw::Renderer>& renderer);

// The texture's render target; kFailure (raised) when it is no render texture.
ZUtils::Result getTextureRenderTarget(Texture* texture, ZUtils::Ptr<ZDraw::RenderTarget>& target);

// The data-creators profile of the render helper; kFailure without one.
ZUtils::Result getDataCreatorsProfile(ZUtils::Ptr<ZRender::ShaderProfile>& profile);

// A profile shader class selecting the class of that name.
ZUtils::Result makeProfileShaderClass(const char* name, ZUtils::Ptr<ZRender::ShaderClass>& shader);

// The first renderable phase above 0 of a shader class in a dummy render context over
// the renderer, with the profile; ended when the object goes.
class GPUPhase {
public:
    GPUPhase(ZRender::ShaderClass* shader, ZRender::ShaderProfile* profile, ZDraw::Renderer* renderer);
    ~GPUPhase();
    GPUPhase(const GPUPhase&) = delete;
    GPUPhase& operator=(const GPUPhase&) = delete;

    // kFailure when the class has no such phase, or the failing call's code.
    ZUtils::Result activate();
    // The phase's parameter block (null until activated).
    ZDraw::Shader* parameters() const { return mParameters.get(); }
    // The render context the phase runs in.
    ZRender::RenderContext* context() const { return mContext.get(); }

private:
    ZUtils::Ptr<ZRender::ShaderClass> mShader;
    ZUtils::Ptr<ZRender::ShaderProfile> mProfile;
    ZUtils::Ptr<ZDraw::Renderer> mRenderer;
    ZUtils::Ptr<DummyRenderContext> mContext;
    uint32_t mPhase = 0;
    ZUtils::Ptr<ZDraw::Shader> mParameters;
    ZUtils::Ptr<ZUtils::Unknown> mState;
};

// The steps of drawing a sprite into a target, in their order.
enum class SpriteStep { kGetTarget, kSwitchTarget, kParameters, kRender, kRestoreTarget };

// Draws one sprite with the parameters over the whole of the target, texture rectangle
// (0, 0)-(1, 1): keeps the renderer's current target, makes the target current, sets
// the caller's parameters, draws, and makes the kept target current again, also when
// setting the parameters or drawing fails. 0, or the failing call's code with its step.
ZUtils::Result drawFullTargetSprite(ZDraw::Renderer* renderer, ZDraw::RenderTarget* target, ZDraw::Shader* parameters,
                                    const std::function<ZUtils::Result()>& setParameters, SpriteStep& failed);
// The same with a sprite over each of the rectangles of the target (left, top, right,
// bottom, 0 to 1), each its own texture rectangle: the parts of the target drawn as the
// whole target's sprite would draw them.
ZUtils::Result drawTargetSprites(ZDraw::Renderer* renderer, ZDraw::RenderTarget* target, ZDraw::Shader* parameters,
                                 const std::function<ZUtils::Result()>& setParameters,
                                 const std::vector<std::array<float, 4>>& rectangles, SpriteStep& failed);

// Runs `draw` in the activated phase of the data-creators profile's shader class of that
// name, on the Screen's renderer, with the texture's render target: kFailure without a
// renderer, else the first failing step's code (target, profile, shader class, phase) or
// what `draw` answers.
ZUtils::Result inDataCreatorPhase(
    Texture* texture, const char* shaderName,
    const std::function<ZUtils::Result(ZDraw::Renderer*, ZDraw::RenderTarget*, GPUPhase&)>& draw);

} // namespace HV
