// The shared Direct3D shader data buffers made for this driver.
#include "DX10BufferResource.h"

#include "DX10RendererImpl.h"

namespace ZDraw {

template class D3DShaderBuffer<DX10Api>;
template class D3DShaderBufferView<DX10Api>;

} // namespace ZDraw
