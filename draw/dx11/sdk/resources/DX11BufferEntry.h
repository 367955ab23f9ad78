// The shaders' constant and texture buffers on this device: the contents of a layout
// for one holder, and the holders (the device, models and their instances, light
// sets, shaders and programs) with their contents per layout.
#pragma once

#include "DX11Api.h"
#include "DX11BufferResource.h"
#include "zdrawd3d/CBufferProvider.h"

namespace ZDraw {

using DX11BufferEntry = CBufferEntry<DX11Api>;
using DX11BufferProvider = CBufferProvider<DX11Api>;

} // namespace ZDraw
