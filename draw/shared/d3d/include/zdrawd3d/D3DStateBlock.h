// State blocks of the Direct3D devices: states kept in the shared state storage, applied
// to and captured from the device that made it through its typed sets and gets. Listed
// with the device's resources, so that a block that outlives the device no longer
// reaches it. Written over the API (DeviceApi: Renderer, Resource); each driver
// instantiates it once, in a file where its renderer is complete.
#pragma once

#include "zdraw/Renderer.h"
#include "zdraw/StateBlock.h"
#include "zdrawd3d/D3DResource.h"
#include "zdrawd3d/GiveDevice.h"
#include "zdrawstates/StateBlockBase.h"
#include "zdrawstates/StoredStateBlock.h"
#include "zutils/Implement.h"

namespace ZDraw {

template <class DeviceApi>
class D3DStateBlock : public StoredStateBlock<ZUtils::Implement<StateBlock, StateBlockBase>>,
                      public D3DApiChild<DeviceApi> {
public:
    using Device = typename DeviceApi::Renderer;

    explicit D3DStateBlock(Device* renderer);

    ZUtils::Result getRenderer(Renderer** renderer) override { return giveDevice(mRenderer, renderer); }
    ZUtils::Result apply() override;
    ZUtils::Result capture() override;

    void releaseDeviceObjects() override {}

private:
    using D3DApiChild<DeviceApi>::mRenderer;
};

template <class Api>
D3DStateBlock<Api>::D3DStateBlock(Device* renderer) : D3DApiChild<Api>(renderer)
{
    mRenderer->addResource(this);
}

template <class Api>
ZUtils::Result D3DStateBlock<Api>::apply()
{
    return mRenderer != nullptr ? mRenderer->applyStateBlock(states()) : ZUtils::kFailure;
}

template <class Api>
ZUtils::Result D3DStateBlock<Api>::capture()
{
    return mRenderer != nullptr ? mRenderer->captureStateBlock(states()) : ZUtils::kFailure;
}

} // namespace ZDraw
