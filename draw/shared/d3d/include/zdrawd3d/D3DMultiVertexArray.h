// Multi-stream vertex arrays of the Direct3D devices: vertex arrays of the driver bound
// as separate input streams (as many as the API has vertex slots) of three kinds, kind
// 2 holding per-instance data, and fields that pick components out of those streams.
// Written over the API (DeviceApi: Renderer, InputBuffer, MultiVertexArrayIdentity,
// VertexArray, VertexArrayIdentity, Resource, kVertexSlots); the driver's class binds
// the streams and adds what its input-buffer interface asks beyond this. The member
// functions are instantiated once by each driver, where its renderer is complete.
#pragma once

#include <stdint.h>

#include "zdraw/Geometry.h"
#include "zdrawd3d/D3DResource.h"
#include "zdrawd3d/D3DVertexArray.h"
#include "zdrawd3d/GiveDevice.h"
#include "zdrawd3d/MultiStreamArray.h"
#include "zutils/Implement.h"

namespace ZDraw {

template <class DeviceApi>
using D3DMultiStreamBase = MultiStreamArray<
    ZUtils::Implement<MultiVertexArray, typename DeviceApi::InputBuffer, typename DeviceApi::MultiVertexArrayIdentity>,
    typename DeviceApi::VertexArray, typename DeviceApi::VertexArrayIdentity>;

template <class DeviceApi>
class D3DMultiVertexArray : public D3DMultiStreamBase<DeviceApi>, public D3DApiChild<DeviceApi> {
public:
    using Api = DeviceApi;
    using Device = typename Api::Renderer;
    static constexpr uint32_t kMaxStreams = Api::kVertexSlots;

    explicit D3DMultiVertexArray(Device* renderer);

    ZUtils::Result getRenderer(Renderer** renderer) override { return giveDevice(mRenderer, renderer); }
    typename Api::InputLayout* createInputLayout(const void* code, size_t length) override;
    bool hasInstanceStreams() override
    {
        return this->getVertexCount(D3DMultiStreamBase<DeviceApi>::kInstanceStream) != 0;
    }

protected:
    using D3DApiChild<DeviceApi>::mRenderer;
};

template <class Api>
D3DMultiVertexArray<Api>::D3DMultiVertexArray(Device* renderer)
    : D3DMultiStreamBase<Api>(kMaxStreams), D3DApiChild<Api>(renderer)
{
    mRenderer->addResource(this);
}

template <class Api>
typename Api::InputLayout* D3DMultiVertexArray<Api>::createInputLayout(const void* code, size_t length)
{
    return makeInputLayout<Api>(mRenderer != nullptr ? mRenderer->device() : nullptr, this->inputElements(), code,
                                length);
}

} // namespace ZDraw
