// The null draw device: a complete device that draws nothing. It keeps every state,
// matrix, light, render target and resource that its interfaces are given, so that
// scene and render tests can check what was drawn without a GPU. Libraries that link
// the null device (zdrawnull) make it with createNullRenderer; others by class id:
//
//     ZUtils::Ptr<ZDraw::Renderer> device(ZDraw::kNullRendererClass);
#pragma once

#include "zdraw/Renderer.h"
#include "zutils/UUID.h"

namespace ZDraw {

// The null device's class and its own identity interface.
inline constexpr ZUtils::UUID kNullRendererClass = ZUtils::UUID::literal("{8F4C6180-0242-11D9-B416-00A0C9302C7B}");

class NullRendererIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(NullRendererIdentity, ZUtils::Unknown, "{A16FB880-035A-11D9-B416-00A0C9302C7B}");
};

// A new null device with one reference for the caller; kOutOfMemory when it cannot be
// allocated.
ZUtils::Result createNullRenderer(Renderer** device);

} // namespace ZDraw
