// What the planet textures that live on the Screen's draw device share: the bytes a
// device texture takes and the sampler they draw with.
#pragma once

#include <stdint.h>

#include "zdraw/Resources.h"
#include "zimagetools/ImageTools.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace HV {

// Bytes of width x height texels in the format the device holds `held` in, or in
// `format` when there is no held texture or it names none; 0 without either.
uint32_t deviceTextureBytes(uint32_t width, uint32_t height, ZImageTools::PixelFormat* format, ZDraw::Texture* held);

// A sampler of the Screen's device over the texture, filtering linearly when the
// magnification mode is 1 and by the nearest texel otherwise. Without a device the
// sampler is left empty and the answer is success; the device's failure otherwise.
ZUtils::Result makeDeviceSampler(ZDraw::Texture* texture, uint32_t magnification, ZUtils::Ptr<ZDraw::Sampler>& sampler);

} // namespace HV
