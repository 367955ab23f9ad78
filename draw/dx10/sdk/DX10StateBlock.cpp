// The shared Direct3D state block made for this driver.
#include "DX10StateBlock.h"

#include "DX10RendererImpl.h"

namespace ZDraw {

template class D3DStateBlock<DX10Api>;

} // namespace ZDraw
