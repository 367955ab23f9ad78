// The generic blend path: the six largest weights as user states, and per base a
// multi-stream array whose shape streams carry the shapes of those weights.
#include <vector>

#include "BlendRendering.h"
#include "BlendStreams.h"
#include "BlendWeightOrder.h"
#include "MeshPhases.h"
#include "zrender/Shader.h"
#include "zutils/Allocator.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScene {

namespace {

class GenBlendRenderSetup;

// Draws one base from a multi-stream model. scheduleRender matches the streams to the set-up's
// current weight order and render draws the model built last, so the set-up's prepare must come
// before scheduleRender.
class GenBlendRenderable final : public ZUtils::Implement<BlendRenderable> {
public:
    // A set without a first shape leaves mSet null. The building and drawing methods use mSet
    // unchecked, so callers must ask isValid first.
    GenBlendRenderable(GenBlendRenderSetup* setup, const BlendShapeSet& set)
        : mSet(set.hasFirstShape() ? &set : nullptr), mSetup(setup)
    {}

    ZUtils::Result build(ZDraw::Renderer* device) override;
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::UInt32Collector** phases) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* node) override;
    bool isValid() override { return mSet != nullptr; }

private:
    // Makes the streams and model with shape chosen[i] on shape stream i + 1.
    ZUtils::Result buildWith(ZDraw::Renderer* device, const std::vector<uint32_t>& chosen);

    const BlendShapeSet* mSet;
    // Keeps the set-up alive; the set-up holds no renderables, so the references form no cycle.
    ZUtils::Ptr<GenBlendRenderSetup> mSetup;
    BlendStreams mStreams;
    ZUtils::Ptr<ZDraw::Model> mModel;
    // Entry i is the shape index on stream i + 1; replaced along with the streams and the model so
    // that the three agree.
    std::vector<uint32_t> mChosen;
};

class GenBlendRenderSetup final : public ZUtils::Implement<BlendRenderSetup> {
public:
    ZUtils::Result prepare(ZDraw::Renderer* device, const BlendWeights& weights) override
    {
        if (!mStateBlock)
            device->createStateBlock(mStateBlock.put());
        std::vector<float> values(weights.begin(), weights.end());
        mOrder = orderBlendWeights(values);
        if (mStateBlock)
            writeLargestBlendWeights(mStateBlock.get(), values, mOrder);
        return ZUtils::kSuccess;
    }
    ZUtils::Result bind() override { return mStateBlock ? mStateBlock->apply() : ZUtils::kSuccess; }
    ZUtils::Result createRenderable(ZDraw::Renderer*, const BlendShapeSet& set, BlendRenderable** out) override
    {
        *out = new (ZUtils::CAllocator::theAllocator()) GenBlendRenderable(this, set);
        return ZUtils::kSuccess;
    }

    const std::vector<uint32_t>& order() const { return mOrder; }

private:
    std::vector<uint32_t> mOrder;
    ZUtils::Ptr<ZDraw::StateBlock> mStateBlock;
};

ZUtils::Result GenBlendRenderable::build(ZDraw::Renderer* device)
{
    // Starts with shape 0, whose presence isValid stands for; BlendStreams puts it on the
    // remaining streams too.
    return buildWith(device, {0});
}

ZUtils::Result GenBlendRenderable::buildWith(ZDraw::Renderer* device, const std::vector<uint32_t>& chosen)
{
    ZUtils::Ptr<ZDraw::VertexArray> base;
    ZUtils::Result result = mSet->md->getDrawVertexArray(device, base.put());
    if (ZUtils::failed(result) || !base)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    // Owns the references behind the raw pointers in shapes until BlendStreams holds its own.
    std::vector<ZUtils::Ptr<ZDraw::VertexArray>> arrays(chosen.size());
    std::vector<ZDraw::VertexArray*> shapes(chosen.size(), nullptr);
    for (size_t i = 0; i < chosen.size(); ++i) {
        uint32_t k = chosen[i];
        // An entry left null gets the first array in BlendStreams; a null first entry makes the
        // build fail.
        if (k < mSet->shapes.size() && mSet->shapes[k] &&
            ZUtils::succeeded(mSet->shapes[k]->getDrawVertexArray(device, arrays[i].put())))
            shapes[i] = arrays[i].get();
    }
    BlendStreams streams;
    // kFalse, a base with nothing to blend, also ends here with the members untouched.
    if ((result = streams.build(device, base.get(), shapes)) != ZUtils::kSuccess)
        return result;
    ZUtils::Ptr<ZDraw::Model> model;
    if (ZUtils::failed(result = mSet->md->createModelFor(device, streams.streams(), model.put())))
        return result;
    // Replaced together after the last step that can report failure, so a failed rebuild leaves
    // the earlier streams, model and choice in agreement.
    mStreams = std::move(streams);
    mModel = model;
    mChosen = chosen;
    return ZUtils::kSuccess;
}

ZUtils::Result GenBlendRenderable::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                  ZRender::ShaderProfile* profile, ZUtils::UInt32Collector** phases)
{
    // The shapes of the largest weights; a stream whose weight has no shape keeps what
    // it carried. The device takes a stream once, so a new choice makes new streams.
    const std::vector<uint32_t>& order = mSetup->order();
    std::vector<uint32_t> chosen = mChosen;
    // Slot i serves stream i + 1 and weight state i. With three shapes and weights 0.1, 0.9, 0.4
    // the order is 1, 2, 0, so {0} becomes {1, 2, 0}.
    for (uint32_t i = 0; i < mSet->shapes.size() && i < kMaxBlendedShapes && i < order.size(); ++i) {
        uint32_t k = order[i];
        if (k >= mSet->shapes.size() || !mSet->shapes[k])
            continue;
        // Grows to reach slot i; slots skipped on the way get shape 0.
        if (chosen.size() <= i)
            chosen.resize(i + 1, 0);
        chosen[i] = k;
    }
    // Changed weights with the same ranking need no rebuild, as their values travel in the state
    // block. After a failed rebuild mChosen still differs, so the next scheduling tries again.
    if (chosen != mChosen)
        buildWith(device, chosen);
    ZUtils::Ptr<ZRender::Shader> shader;
    if (ZUtils::failed(mSet->md->getShader(shader.put())) || !shader)
        return ZUtils::kSuccess;
    return shader->getPhases(context, device, profile, phases);
}

ZUtils::Result GenBlendRenderable::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                          ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* node)
{
    ZUtils::Ptr<ZDraw::Shader> drawShader;
    ZUtils::Result result = mSet->md->beginPhase(context, device, profile, phase, node, drawShader.put());
    // Anything but kSuccess, kFalse included, ends the drawing here without a call to endPhase.
    if (result != ZUtils::kSuccess)
        return result;
    result = mModel && drawShader ? drawMeshModel(drawShader.get(), mModel.get()) : ZUtils::kFailure;
    mSet->md->endPhase(context, device, profile, phase, node);
    // Goes back to shape 0 on the shape streams; the next scheduling compares against {0} and
    // rebuilds if the current weights choose otherwise. The failure is still returned.
    if (ZUtils::failed(result))
        build(device);
    return result;
}

} // namespace

ZUtils::Ptr<BlendRenderSetup> makeGenericBlendRenderSetup()
{
    return ZUtils::make<GenBlendRenderSetup>();
}

} // namespace ZScene
