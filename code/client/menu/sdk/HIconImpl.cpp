/*
 * Animates a logo by turning elapsed tick time into a frame number and drawing that frame's tile
 * as one textured rectangle. loadImages fetches the sheet, tick advances the frame and drops the
 * draw block, and createDrawBlock bakes the current tile into a new one. The class registers
 * itself under kHIconClass, so the menu can create it by that id alone.
 */
#include "HIconImpl.h"

#include <cmath>

#include "menu/MenuSymbols.h"
#include "uihelp/UIDrawBlock.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

constexpr uint32_t kColumns = 8;
constexpr float kTile = 1.0f / float(kColumns);

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<HIconImpl>> sIcon(kHIconClass, "HV::CHIcon",
                                                                                       "UI button", "menu");

} // namespace

HIconImpl::HIconImpl() : mAction(PageMainMenu)
{
    mSize = ZMath::Vec2<float>(80.0f, 80.0f);
    if (ZMessage::CTickBroadcaster ticks; ticks)
        ticks->addListener(this, 0, 0.0f, 0, 0);
}

HIconImpl::~HIconImpl()
{
    if (ZMessage::CTickBroadcaster ticks; ticks)
        ticks->removeListener(this);
}

ZUtils::Result HIconImpl::loadImages()
{
    // A missing sheet is not an error: the texture stays empty.
    ZUtils::Ptr<ZStore::Clip> clip;
    {
        // Covers the lookup only; the scope ends before the texture is made.
        ZUtils::ErrorSuppression quiet(ZStore::kNothingFound);
        clip = ZStore::findNamedObject<ZStore::Clip>("ui-logo-tiles");
    }
    ZRender::CMipMapTexture texture;
    if (texture) {
        texture->setLevelCount(1);
        if (clip)
            texture->setLevel(0, clip.get());
        mTexture = ZUtils::Ptr<ZRender::Texture>(texture.get());
    }
    return ZUtils::kSuccess;
}

ZMath::Box2f HIconImpl::tileRectangle(uint32_t frame)
{
    // Rows count down from the top while v grows upwards, hence the + 1: frame 0 gives v = 0.875,
    // and frame 59 (column 3, row 7) gives u = 0.375 and v = 0.
    const float u = kTile * float(frame % kColumns);
    const float v = 1.0f - kTile * float(frame / kColumns + 1);
    return ZMath::Box2f(u, v, u + kTile, v + kTile);
}

ZUtils::Result HIconImpl::createDrawBlock(UIDrawBlock** out)
{
    *out = nullptr;
    ZUtils::Ptr<UIDrawBlock> block(kUIDrawBlockClass);
    if (!block)
        return ZUtils::kFailure;
    block->addTexturedRect(ZMath::Box2f(0.0f, 0.0f, mSize.x, mSize.y), tileRectangle(mFrame),
                           ZMath::Vec4f(1.0f, 1.0f, 1.0f, 1.0f), mTexture.get());
    *out = block.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result HIconImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float seconds)
{
    mElapsed += seconds;
    // A late tick skips frames instead of slowing the loop: 0.15 s at 1/15 s a frame advances 2,
    // and fmod carries the remaining 0.017 s over.
    const uint32_t frame = mFrame + uint32_t(mElapsed / kFramePeriod);
    mElapsed = std::fmod(mElapsed, kFramePeriod);
    if (frame != mFrame) {
        mFrame = frame % kFrameCount;
        // The block holds the old tile's coordinates.
        releaseDrawBlock();
    }
    return ZUtils::kSuccess;
}

void HIconImpl::declareAttributes()
{
    declareUIntAttribute(&mAction, UIAttrAction, 0);
    UIControlBaseExt<UIControl, ZMessage::TickListener>::declareAttributes();
}

} // namespace HV
