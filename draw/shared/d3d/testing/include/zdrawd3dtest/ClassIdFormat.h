// Pixel formats of any class id that answer only their class id: the Direct3D devices
// ask no more of a format to find its DXGI format.
#pragma once

#include "zdraw/Resources.h"
#include "zutils/Ptr.h"

namespace ZDrawD3DTest {

ZUtils::Ptr<ZDraw::PixelFormat> formatOf(const ZUtils::UUID& classId);
// The same for a block-compressed format (it also answers the block-format interface).
ZUtils::Ptr<ZDraw::PixelFormat> blockFormatOf(const ZUtils::UUID& classId);

} // namespace ZDrawD3DTest
