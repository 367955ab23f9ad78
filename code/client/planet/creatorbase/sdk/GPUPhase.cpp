/*
 * Runs a shader phase outside the normal scene rendering and draws sprites with it into a texture.
 * The free functions fetch what that needs: the screen's renderer, the texture's render target,
 * the profile and the shader class. GPUPhase begins the phase in activate and ends it in its
 * destructor, so drawing must happen while the object lives. The sprite functions switch the
 * device to the target and back again, and inDataCreatorPhase puts all the steps together around a
 * callback.
 */
#include "planetcreatorbase/GPUPhase.h"

#include "misc/HVRenderHelper.h"
#include "planet/SpriteRenderer.h"
#include "zrender/ProfileShaderClass.h"
#include "zscene/Screen.h"
#include "zutils/Symbol.h"

namespace HV {

ZUtils::Result getScreenRenderer(ZUtils::Ptr<ZDraw::Renderer>& renderer)
{
    renderer.reset();
    ZScene::CScreen screen;
    if (screen)
        screen->getRenderer(renderer.put());
    return renderer ? ZUtils::kSuccess : ZUtils::kFailure;
}

// Only a texture that answers the VideoRenderTexture query has a target. Unlike the other getters
// here, this one raises its failures as errors.
ZUtils::Result getTextureRenderTarget(Texture* texture, ZUtils::Ptr<ZDraw::RenderTarget>& target)
{
    target.reset();
    ZUtils::Ptr<VideoRenderTexture> renderTexture;
    if (!texture || ZUtils::failed(renderTexture.query(texture)))
        return ZUtils::raiseError(ZUtils::kFailure);
    const ZUtils::Result result = renderTexture->getRenderTarget(target.put());
    if (ZUtils::failed(result))
        return ZUtils::raiseError(result);
    return target ? ZUtils::kSuccess : ZUtils::raiseError(ZUtils::kFailure);
}

ZUtils::Result getDataCreatorsProfile(ZUtils::Ptr<ZRender::ShaderProfile>& profile)
{
    profile.reset();
    ZUtils::Ptr<HVRenderHelper> helper(kHVRenderHelperClass);
    if (helper)
        helper->getDataCreatorsProfile(profile.put());
    return profile ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result makeProfileShaderClass(const char* name, ZUtils::Ptr<ZRender::ShaderClass>& shader)
{
    shader.reset();
    ZUtils::CSymbolManager symbols;
    ZRender::CProfileShaderClass profileClass;
    if (!symbols || !profileClass)
        return ZUtils::kFailure;
    const ZUtils::Result result = profileClass->setClassName(symbols->intern(name));
    if (ZUtils::failed(result))
        return result;
    shader = ZUtils::Ptr<ZRender::ShaderClass>(profileClass.get());
    return ZUtils::kSuccess;
}

GPUPhase::GPUPhase(ZRender::ShaderClass* shader, ZRender::ShaderProfile* profile, ZDraw::Renderer* renderer)
    : mShader(shader), mProfile(profile), mRenderer(renderer), mContext(ZUtils::make<DummyRenderContext>(renderer))
{}

// Parameters exist only after a successful activate, so a phase that never began is not ended.
GPUPhase::~GPUPhase()
{
    if (mParameters)
        mShader->endPhase(mContext.get(), mRenderer.get(), mProfile.get(), mPhase, mState.get());
}

ZUtils::Result GPUPhase::activate()
{
    if (!mShader || !mRenderer)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZUtils::UInt32Collector> phases;
    ZUtils::Result result = mShader->getPhases(mContext.get(), mRenderer.get(), mProfile.get(), phases.put());
    if (ZUtils::failed(result))
        return result;
    uint32_t phase = 0;
    mPhase = 0;
    // Takes the first phase that is not 0; 0xFFFFFFFF ends the list. Phases 0, 3, 5 select 3,
    // while a list holding only 0 leaves mPhase at 0 and activation fails.
    while (phases && phases->next(1, &phase, nullptr) == ZUtils::kSuccess && phase != 0xFFFFFFFFu) {
        if (phase > 0) {
            mPhase = phase;
            break;
        }
    }
    if (mPhase == 0)
        return ZUtils::kFailure;
    bool rebuilt = false;
    result = mShader->beginPhase(mContext.get(), mRenderer.get(), mProfile.get(), mPhase, mParameters.put(),
                                 mState.put(), rebuilt);
    // Any result other than plain kSuccess counts as not begun, even a success code. Clearing the
    // parameters keeps the destructor from ending the phase.
    if (result != ZUtils::kSuccess || !mParameters) {
        mParameters.reset();
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result drawFullTargetSprite(ZDraw::Renderer* renderer, ZDraw::RenderTarget* target, ZDraw::Shader* parameters,
                                    const std::function<ZUtils::Result()>& setParameters, SpriteStep& failed)
{
    return drawTargetSprites(renderer, target, parameters, setParameters, {{0.0f, 0.0f, 1.0f, 1.0f}}, failed);
}

// Before each step, failed is set to that step, so after a failure it names where things stopped.
// On success it holds the last step and means nothing. With an empty list the target is still
// switched and the parameters set, but nothing is drawn.
ZUtils::Result drawTargetSprites(ZDraw::Renderer* renderer, ZDraw::RenderTarget* target, ZDraw::Shader* parameters,
                                 const std::function<ZUtils::Result()>& setParameters,
                                 const std::vector<std::array<float, 4>>& rectangles, SpriteStep& failed)
{
    ZUtils::Ptr<ZDraw::RenderTarget> kept;
    failed = SpriteStep::kGetTarget;
    ZUtils::Result result = renderer->getRenderTarget(kept.put());
    if (ZUtils::failed(result))
        return result;
    failed = SpriteStep::kSwitchTarget;
    result = renderer->setRenderTarget(target);
    if (ZUtils::failed(result))
        return result;
    // From here on the kept target is made current again on every path: left on the
    // target, the device would draw whatever comes next into this texture.
    failed = SpriteStep::kParameters;
    // Parameters are set after the switch, so the callback runs with the new target current.
    result = setParameters();
    if (ZUtils::succeeded(result)) {
        failed = SpriteStep::kRender;
        ZUtils::Ptr<SpriteRenderer> sprites(kSpriteRendererClass);
        result = sprites ? ZUtils::kSuccess : ZUtils::kFailure;
        // The first rectangle that fails ends the loop; those already drawn stay in the target.
        for (size_t i = 0; i < rectangles.size() && ZUtils::succeeded(result); ++i)
            result = sprites->render(rectangles[i].data(), rectangles[i].data(), parameters, renderer);
    }
    if (ZUtils::failed(result)) {
        // The drawing failure is what the caller needs to see, so the result of this restore is
        // dropped.
        renderer->setRenderTarget(kept.get());
        return result;
    }
    failed = SpriteStep::kRestoreTarget;
    return renderer->setRenderTarget(kept.get());
}

// The callback runs between the beginning and the end of the phase. The pointers it receives are
// borrowed and must not be kept beyond the call without a reference of its own. Its result is
// returned unchanged.
ZUtils::Result inDataCreatorPhase(
    Texture* texture, const char* shaderName,
    const std::function<ZUtils::Result(ZDraw::Renderer*, ZDraw::RenderTarget*, GPUPhase&)>& draw)
{
    ZUtils::Ptr<ZDraw::Renderer> device;
    if (ZUtils::failed(getScreenRenderer(device)))
        return ZUtils::kFailure;
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    ZUtils::Result result = getTextureRenderTarget(texture, target);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    ZUtils::Ptr<ZRender::ShaderClass> shader;
    if (ZUtils::failed(result = getDataCreatorsProfile(profile)) ||
        ZUtils::failed(result = makeProfileShaderClass(shaderName, shader)))
        return result;
    // The phase ends when `phase` goes, on every path.
    GPUPhase phase(shader.get(), profile.get(), device.get());
    if (ZUtils::failed(result = phase.activate()))
        return result;
    return draw(device.get(), target.get(), phase);
}

} // namespace HV
