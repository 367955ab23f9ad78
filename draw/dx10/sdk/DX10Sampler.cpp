// The shared Direct3D sampler made for this driver.
#include "DX10Sampler.h"

#include "DX10RendererImpl.h"
#include "DX10TextureBase.h"

namespace ZDraw {

template class D3DSampler<DX10Api>;

} // namespace ZDraw
