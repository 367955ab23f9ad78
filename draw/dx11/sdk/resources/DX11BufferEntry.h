// The shaders' constant and texture buffers on this device: the contents of a layout
// for one holder, and the holders (the device, models and their instances, light
// sets, shaders and programs) with their contents per layout.
#pragma once

#include "DX11Api.h"
#include "DX11BufferResource.h"
#include "zdrawd3d/D3DBufferEntry.h"

namespace ZDraw {

using DX11BufferEntry = D3DBufferEntry<DX11Api>;
using DX11BufferProvider = D3DBufferProvider<DX11Api>;

} // namespace ZDraw
