// The shared Direct3D vertex array made for this driver.
#include "DX10VertexArray.h"

#include "DX10RendererImpl.h"
#include "zdrawd3d/D3DVertexArrayImpl.h"

namespace ZDraw {

template class D3DVertexArray<DX10Api>;

} // namespace ZDraw
