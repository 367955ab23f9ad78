// The shared renderer core made for this driver; the keys of the user states; the
// states set anew after a device re-creation.
#include "DX11InputBuffer.h"
#include "DX11Light.h"
#include "DX11Model.h"
#include "DX11MultiVertexArray.h"
#include "DX11ProgramImpl.h"
#include "DX11Queries.h"
#include "DX11RendererImpl.h"
#include "DX11Sampler.h"
#include "DX11ShaderStage.h"
#include "DX11TextureBase.h"
#include "DX11VertexArray.h"
#include "zdrawd3d/D3DRendererCoreImpl.h"

namespace ZDraw {

template class D3DRendererCore<
    DX11Api, DX11RendererImpl,
    UserStateDeclarations<ZUtils::Implement<DX11Renderer, ZMessage::Receiver, DX11RendererIdentity>>>;
Z_D3D_TYPED_STATES(DX11RendererCore)

ZUtils::Result DX11RendererImpl::getUserStates(ZUtils::SymbolPlusSlotCollector** states)
{
    return collectEntryKeys(mSamplerEntries, states);
}

void DX11RendererImpl::reapplyStates()
{
    for (ZUtils::Ptr<DX11ShaderStage>& stage : mStagePrograms) {
        stage = nullptr;
    }
    mInput.clear(); // a new device binds nothing yet
    applyStates();
}

} // namespace ZDraw
