// The driver's sampler: the shared Direct3D one.
#pragma once

#include "DX11Api.h"
#include "DX11Resource.h"
#include "zdrawd3d/D3DSampler.h"

namespace ZDraw {

extern template class D3DSampler<DX11Api>;

class DX11Sampler : public D3DSampler<DX11Api> {
public:
    using D3DSampler::D3DSampler;
};

} // namespace ZDraw
