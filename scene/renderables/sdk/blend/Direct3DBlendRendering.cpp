// The Direct3D blend path: every weight in a one-row weights texture, and per base a
// shapes texture (position and normal of every shape vertex) the shader samples.
#include <vector>

#include "BlendRendering.h"
#include "BlendWeightOrder.h"
#include "BlendWeightsTexture.h"
#include "zdraw/DX10Renderer.h"
#include "zdraw/DX11Renderer.h"
#include "zdraw/StateBlock.h"
#include "zimagetools/ImageTools.h"
#include "zmath/Vector.h"
#include "zrender/Shader.h"
#include "zutils/Allocator.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScene {

namespace {

// Binds a texture by name through whichever Direct3D interface the device has.
void bindTexture(ZDraw::DX10Renderer* dx10, ZDraw::DX11Renderer* dx11, uint32_t name, ZDraw::TextureBase* texture)
{
    if (dx10)
        dx10->setTexture(name, 0, texture);
    else if (dx11)
        dx11->setTexture(name, 0, texture);
}

// Draws one base with its shapes packed into a texture that build fills. render binds that
// texture, while the weights texture and the count come from the set-up's bind, which must run
// before it.
class DXBlendRenderable final : public ZUtils::Implement<BlendRenderable> {
public:
    DXBlendRenderable(ZDraw::Renderer* device, const BlendShapeSet& set) : mSet(set)
    {
        // Without a first shape both interfaces stay empty, which is how isValid reports that the
        // set can't be blended.
        if (!set.hasFirstShape())
            return;
        mDX10.query(device);
        mDX11.query(device);
    }

    ZUtils::Result build(ZDraw::Renderer* device) override;
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::UInt32Collector** phases) override
    {
        ZUtils::Ptr<ZRender::Shader> shader;
        // A base without a shader adds no phases and isn't an error.
        if (ZUtils::failed(mSet.md->getShader(shader.put())) || !shader)
            return ZUtils::kSuccess;
        return shader->getPhases(context, device, profile, phases);
    }
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown*) override
    {
        // Bound per base before its draw, because the bases share one texture name and would
        // otherwise sample the shapes of the one drawn before.
        bindTexture(mDX10.get(), mDX11.get(), shapesTextureSymbol(), mShapes.get());
        mSet.md->render(context, device, profile, phase, nullptr);
        return ZUtils::kSuccess;
    }
    bool isValid() override { return mDX10 || mDX11; }

private:
    // A reference into the mesh's set list, so the set must stay in place and outlive this object.
    const BlendShapeSet& mSet;
    ZUtils::Ptr<ZDraw::DX10Renderer> mDX10;
    ZUtils::Ptr<ZDraw::DX11Renderer> mDX11;
    ZUtils::Ptr<ZDraw::Texture> mShapes;
};

ZUtils::Result DXBlendRenderable::build(ZDraw::Renderer* device)
{
    ZUtils::Ptr<ZDraw::PixelFormat> format(ZImageTools::kFormatRGBA32F);
    if (!format)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZDraw::RenderTexture> made;
    // Two texels per shape across, one row per base vertex: 3 shapes over 100 vertices make a 6 by
    // 100 texture, with shape 1's vertex 10 at x 2 (position) and x 3 (normal) of row 10.
    uint32_t width = 2 * static_cast<uint32_t>(mSet.shapes.size());
    ZUtils::Result result = device->createTexture(format.get(), 0, width, mSet.md->getVertexCount(), 1, 0, made.put());
    if (ZUtils::failed(result) || !made)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    mShapes = made.get();
    ZUtils::Ptr<ZImageTools::Image> image;
    ZUtils::Ptr<ZImageTools::PixelFormat> imageFormat;
    ZUtils::Ptr<ZImageTools::PixelStream> writer;
    if (ZUtils::failed(result = mShapes->lockLevel(0, image.put())) || !image)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    if (ZUtils::succeeded(image->getPixelFormat(imageFormat.put())) && imageFormat &&
        ZUtils::succeeded(imageFormat->createPixelStream(image.get(), 0, writer.put())) && writer) {
        for (uint32_t i = 0; i < mSet.shapes.size(); ++i) {
            IndexedMeshData* shape = mSet.shapes[i].get();
            // A missing shape keeps its two columns unwritten, so that later shapes stay at x = 2
            // * i.
            for (uint32_t v = 0; shape && v < shape->getVertexCount(); ++v) {
                ZMath::Vec3<float> position, normal;
                shape->getVertexField(v, ZDraw::kSemanticPosition, 0, position);
                shape->getVertexField(v, ZDraw::kSemanticNormal, 0, normal);
                // The fourth component is 1 for the position and 0 for the normal, as usual for
                // points and directions.
                ZImageTools::Texel texels[2] = {{position.x, position.y, position.z, 1.0f},
                                                {normal.x, normal.y, normal.z, 0.0f}};
                // The writer is moved for each vertex, since a shape runs down the rows; the pair
                // is left out if the move fails.
                if (ZUtils::succeeded(writer->moveTo(2 * i, v)))
                    writer->write(texels, 2);
            }
        }
    }
    mShapes->unlockLevel(0, true);
    return ZUtils::kSuccess;
}

// Shared by the node's bases: prepare writes the weights and their count, bind applies both before
// the bases draw.
class DXBlendRenderSetup final : public ZUtils::Implement<BlendRenderSetup> {
public:
    ZUtils::Result prepare(ZDraw::Renderer* device, const BlendWeights& weights) override
    {
        if (!mDX10 && !mDX11) {
            mDX10.query(device);
            mDX11.query(device);
        }
        // Copied because a deque isn't contiguous and write takes a vector.
        std::vector<float> values(weights.begin(), weights.end());
        ZUtils::Result result = mWeights.write(device, values);
        if (ZUtils::failed(result))
            return result;
        if (!mStateBlock && ZUtils::failed(result = device->createStateBlock(mStateBlock.put())))
            return result;
        // The full count, not capped at six as in the generic path, since the texture has a texel
        // for every weight: 20 weights give 20.
        return mStateBlock->setState(blendCountSymbol(), 0, static_cast<int32_t>(values.size()));
    }
    ZUtils::Result bind() override
    {
        if (mStateBlock)
            mStateBlock->apply();
        bindTexture(mDX10.get(), mDX11.get(), blendWeightsTextureSymbol(), mWeights.texture());
        return ZUtils::kSuccess;
    }
    // Hands out an object even for a set that can't be blended; isValid tells the caller.
    ZUtils::Result createRenderable(ZDraw::Renderer* device, const BlendShapeSet& set, BlendRenderable** out) override
    {
        *out = new (ZUtils::CAllocator::theAllocator()) DXBlendRenderable(device, set);
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<ZDraw::DX10Renderer> mDX10;
    ZUtils::Ptr<ZDraw::DX11Renderer> mDX11;
    BlendWeightsTexture mWeights;
    ZUtils::Ptr<ZDraw::StateBlock> mStateBlock;
};

} // namespace

ZUtils::Ptr<BlendRenderSetup> makeDirect3DBlendRenderSetup()
{
    return ZUtils::make<DXBlendRenderSetup>();
}

ZUtils::Ptr<BlendRenderSetup> makeBlendRenderSetup(ZDraw::Renderer* device)
{
    // Used for the test alone; the Direct3D set-up queries its own interfaces in prepare.
    ZUtils::Ptr<ZDraw::DX10Renderer> dx10;
    ZUtils::Ptr<ZDraw::DX11Renderer> dx11;
    if (ZUtils::succeeded(dx10.query(device)) || ZUtils::succeeded(dx11.query(device)))
        return makeDirect3DBlendRenderSetup();
    return makeGenericBlendRenderSetup();
}

} // namespace ZScene
