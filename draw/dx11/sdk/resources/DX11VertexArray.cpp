// The shared Direct3D vertex array made for this driver.
#include "DX11VertexArray.h"

#include "DX11RendererImpl.h"
#include "zdrawd3d/D3DVertexArrayImpl.h"

namespace ZDraw {

template class D3DVertexArray<DX11Api>;

} // namespace ZDraw
