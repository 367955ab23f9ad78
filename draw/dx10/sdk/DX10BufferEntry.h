// The shaders' constant and texture buffers on this device: the contents of a layout
// for one holder, and the holders (the device, light sets, shaders and programs) with
// their contents per layout; and the device's shader stages over them.
#pragma once

#include "DX10Api.h"
#include "DX10BufferResource.h"
#include "zdrawd3d/CBufferProvider.h"
#include "zdrawd3d/ShaderProgramBase.h"

namespace ZDraw {

using DX10BufferEntry = CBufferEntry<DX10Api>;
using DX10BufferProvider = CBufferProvider<DX10Api>;
using DX10ShaderStage = ShaderProgramBase<DX10Api>;

inline constexpr uint32_t kDX10StageCount = DX10Api::kStageCount;

} // namespace ZDraw
