// The icons the texture and render-target editors share. The render target's and the
// render textures' are one picture (a frame drawn into) under two keys; each is
// registered with the host on its first request and held until the plug-in unloads
// (a failed registration is tried again on the next request).
#pragma once

#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// The picture of render targets and render textures registered under `key` on every
// call.
ZUtils::Ptr<Icon> registerRenderPictureIcon(const char* key);

// "zstudio:scene:rendertarget": the render target's handler and class descriptions.
ZUtils::Ptr<Icon> renderTargetIcon();
// "zstudio:scene:rendertexture": both render textures' handlers and the cube level
// buffer's class description.
ZUtils::Ptr<Icon> renderTextureIcon();

} // namespace ZStudio
