#include "DX10StateBlock.h"

#include "DX10RendererImpl.h"

namespace ZDraw {

DX10StateBlock::DX10StateBlock(DX10RendererImpl* renderer) : mRenderer(renderer)
{
    mRenderer->addResource(this);
}

DX10StateBlock::~DX10StateBlock()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX10StateBlock::getRenderer(Renderer** renderer)
{
    *renderer = mRenderer;
    if (mRenderer == nullptr) {
        return ZUtils::kFailure;
    }
    mRenderer->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result DX10StateBlock::apply()
{
    return mRenderer != nullptr ? mRenderer->applyStateBlock(states()) : ZUtils::kFailure;
}

ZUtils::Result DX10StateBlock::capture()
{
    return mRenderer != nullptr ? mRenderer->captureStateBlock(states()) : ZUtils::kFailure;
}

} // namespace ZDraw
