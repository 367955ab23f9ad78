// The shared Direct3D multi-stream vertex array made for this driver, and its binding.
#include "DX11MultiVertexArray.h"

#include "DX11Errors.h"
#include "DX11RendererImpl.h"
#include "zdrawd3d/D3DVertexArrayImpl.h"
#include "zutils/LogSite.h"

namespace ZDraw {

// The one instantiation that the header's extern template declaration refers to.
template class D3DMultiVertexArray<DX11Api>;

ZUtils::Result DX11MultiVertexArray::bindVertexBuffers()
{
    if (mRenderer == nullptr || mRenderer->context() == nullptr) {
        return ZUtils::kFailure;
    }
    // The stream counts must be ready before getComponentCount is used to size the arrays.
    if (!countsReady()) {
        return ZUtils::kFailure;
    }
    const size_t streams = getComponentCount();
    // A stream without an array keeps a null buffer and stride 0, so later streams stay in the
    // slot that equals their index. The vectors are members so that their storage is reused from
    // draw to draw.
    mBindBuffers.assign(streams, nullptr);
    mBindStrides.assign(streams, 0);
    mBindOffsets.assign(streams, 0);
    for (size_t slot = 0; slot < streams; ++slot) {
        if (const DX11VertexArray* array = streamArray(slot)) {
            mBindBuffers[slot] = array->vertexBuffer();
            mBindStrides[slot] = array->stride();
        }
    }
    mRenderer->setVertexBuffers(0, static_cast<UINT>(streams), mBindBuffers.data(), mBindStrides.data(),
                                mBindOffsets.data());
    return ZUtils::kSuccess;
}

void DX11MultiVertexArray::releaseDeviceObjects()
{
    forgetCounts();
    // These are bare pointers that hold no reference to the buffers, so they are not kept past a
    // device release.
    mBindBuffers.clear();
    mBindStrides.clear();
    mBindOffsets.clear();
}

} // namespace ZDraw
