// The shared renderer core made for this driver, and the keys of the user states.
#include "DX10InputBuffer.h"
#include "DX10Light.h"
#include "DX10Model.h"
#include "DX10MultiVertexArray.h"
#include "DX10OcclusionQuery.h"
#include "DX10ProgramImpl.h"
#include "DX10RendererImpl.h"
#include "DX10Sampler.h"
#include "DX10StateBlock.h"
#include "DX10TextureBase.h"
#include "DX10VertexArray.h"
#include "zdrawd3d/D3DRendererCoreImpl.h"

namespace ZDraw {

template class D3DRendererCore<
    DX10Api, DX10RendererImpl,
    UserStateDeclarations<ZUtils::Implement<DX10Renderer, ZMessage::Receiver, DX10RendererIdentity>>>;
Z_D3D_TYPED_STATES(DX10RendererCore)

ZUtils::Result DX10RendererImpl::getUserStates(ZUtils::SymbolPlusSlotCollector** states)
{
    return collectStateKeys(mUserStates, states);
}

} // namespace ZDraw
