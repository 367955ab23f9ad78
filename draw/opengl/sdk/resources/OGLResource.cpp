/*
 * Puts the object in its device's resource list and takes it out again on destruction, testing the
 * same mListed flag both times so that unlisted objects leave the list alone.
 */
#include "OGLResource.h"

#include "OGLDevice.h"

namespace ZDraw {

OGLResource::OGLResource(OGLDevice* device, bool listed) : mDevice(device), mListed(listed)
{
    if (mDevice && mListed)
        mDevice->addResource(this);
}

OGLResource::~OGLResource()
{
    if (mDevice && mListed)
        mDevice->removeResource(this);
}

ZUtils::Result OGLResource::giveRenderer(Renderer** out) const
{
    *out = mDevice ? ZUtils::Ptr<Renderer>(static_cast<OGLRenderer*>(mDevice)).detach() : nullptr;
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZDraw
