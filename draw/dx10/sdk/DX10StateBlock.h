// The driver's state block: the shared Direct3D one.
#pragma once

#include "DX10Api.h"
#include "DX10Resource.h"
#include "zdrawd3d/D3DStateBlock.h"

namespace ZDraw {

extern template class D3DStateBlock<DX10Api>;

class DX10StateBlock : public D3DStateBlock<DX10Api> {
public:
    using D3DStateBlock::D3DStateBlock;
};

} // namespace ZDraw
