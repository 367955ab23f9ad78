// The shared Direct3D multi-stream vertex array made for this driver, and its binding.
#include "DX10MultiVertexArray.h"

#include "DX10RendererImpl.h"
#include "zdrawd3d/D3DVertexArrayImpl.h"

namespace ZDraw {

// The header declares this instantiation extern, so the shared members are generated here, from
// D3DVertexArrayImpl.h.
template class D3DMultiVertexArray<DX10Api>;

ZUtils::Result DX10MultiVertexArray::bindVertexBuffers()
{
    if (mRenderer == nullptr || mRenderer->device() == nullptr || !countsReady()) {
        return ZUtils::kFailure;
    }
    for (uint32_t slot = 0; slot < getComponentCount(); ++slot) {
        const DX10VertexArray* array = streamArray(slot);
        ID3D10Buffer* buffer = array != nullptr ? array->vertexBuffer() : nullptr;
        const UINT stride = array != nullptr ? array->stride() : 0;
        const UINT offset = 0;
        // A slot without an array is still set, with a null buffer and stride 0, so a buffer bound
        // there by an earlier draw does not stay behind.
        mRenderer->setVertexBuffers(slot, 1, &buffer, &stride, &offset);
    }
    return ZUtils::kSuccess;
}

} // namespace ZDraw
