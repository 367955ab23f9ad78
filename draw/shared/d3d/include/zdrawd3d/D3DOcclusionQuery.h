// The occlusion query of the Direct3D 10 and 11 devices: the samples that passed the
// depth test between begin and end, over a Direct3D occlusion query made with the query
// object (or, after a refusal, at the next begin). Written over the API (DeviceApi, as
// for D3DTexture2D), which also names the Direct3D query (Query) and the calls that run
// it on the issuer: begin, end and getData.
#pragma once

#include <stdint.h>

#include "zd3d11/D3D11.h"
#include "zdraw/Renderer.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/D3DResource.h"
#include "zdrawd3d/GiveDevice.h"
#include "zdrawstates/StateStorage.h"
#include "zutils/Implement.h"

namespace ZDraw {

template <class DeviceApi>
class D3DOcclusionQuery : public ZUtils::Implement<OcclusionQuery>, public D3DApiChild<DeviceApi> {
public:
    using Api = DeviceApi;

    explicit D3DOcclusionQuery(typename Api::Renderer* renderer) : D3DApiChild<DeviceApi>(renderer)
    {
        mRenderer->addResource(this);
        makeQuery();
    }
    ZUtils::Result getRenderer(Renderer** renderer) override { return giveDevice(mRenderer, renderer); }

    ZUtils::Result begin() override
    {
        if (mRenderer == nullptr || mRenderer->device() == nullptr) {
            return ZUtils::kFailure;
        }
        // Never started without a query object.
        if ((!mQuery && !makeQuery()) || Api::issuer(mRenderer) == nullptr) {
            return ZUtils::kFailure;
        }
        Api::begin(Api::issuer(mRenderer), mQuery.get());
        return ZUtils::kSuccess;
    }

    ZUtils::Result end() override
    {
        if (!mQuery) {
            return kNoDeviceObject;
        }
        if (mRenderer == nullptr || Api::issuer(mRenderer) == nullptr) {
            return ZUtils::kFailure;
        }
        Api::end(Api::issuer(mRenderer), mQuery.get());
        return ZUtils::kSuccess;
    }

    // Polls until the count is ready; its low 32 bits, or 0 on any failure.
    uint32_t getResult() override
    {
        if (!mQuery) {
            ZUtils::raiseError(kNoDeviceObject, nullptr, drawLogCategory());
            return 0;
        }
        auto* issuer = mRenderer != nullptr ? Api::issuer(mRenderer) : nullptr;
        if (issuer == nullptr) {
            return 0;
        }
        uint64_t samples = 0;
        HRESULT answer = S_FALSE;
        while ((answer = Api::getData(issuer, mQuery.get(), &samples, sizeof(samples))) == S_FALSE) {}
        return answer == S_OK ? static_cast<uint32_t>(samples) : 0u;
    }

    void releaseDeviceObjects() override { mQuery.reset(); }

private:
    // Makes the Direct3D query; false (reported) when the device refuses it.
    bool makeQuery()
    {
        auto* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
        if (device == nullptr) {
            return false;
        }
        const D3D11_QUERY_DESC desc{D3D11_QUERY_OCCLUSION, 0};
        if (const HRESULT made = device->CreateQuery(&desc, mQuery.put()); FAILED(made)) {
            Z_REPORT_D3D(made, "OcclusionQuery::OcclusionQuery");
            return false;
        }
        return true;
    }

    using D3DApiChild<DeviceApi>::mRenderer;

    ComPtr<typename Api::Query> mQuery;
};

} // namespace ZDraw
