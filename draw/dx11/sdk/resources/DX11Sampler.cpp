// The shared Direct3D sampler made for this driver.
#include "DX11Sampler.h"

#include "DX11RendererImpl.h"
#include "DX11TextureBase.h"

namespace ZDraw {

template class D3DSampler<DX11Api>;

} // namespace ZDraw
