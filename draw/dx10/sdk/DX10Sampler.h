// The driver's sampler: the shared Direct3D one.
#pragma once

#include "DX10Api.h"
#include "DX10Resource.h"
#include "zdrawd3d/D3DSampler.h"

namespace ZDraw {

extern template class D3DSampler<DX10Api>;

class DX10Sampler : public D3DSampler<DX10Api> {
public:
    using D3DSampler::D3DSampler;
};

} // namespace ZDraw
