// Copies of the textures the sea reads that are drawn in the same frame (the wave
// normal layers and the environment cube), made on a device that queues its drawing
// (ZDraw::QueuedDrawing): the normal layers right after they are drawn, the cube at
// the next frame's start, when its drawing is done. The device's software rasteriser
// waits for every queued draw whenever a shader is bound to read a texture it drew
// into not long ago: the sea, reading the drawn textures, would wait behind the
// planet's whole surface before its first chunk. A copy is never drawn into. On a
// device without the queue, or when a copy fails, the sea reads the drawn textures
// themselves.
//
//     copies.copy(OceanReadCopies::kNormals, device, drawnNormals, rgba16f, 4);   // after drawing them
//     shader->setSampler(entry, 0, copies.sampler(OceanReadCopies::kNormals, drawnNormals));
#pragma once

#include <stdint.h>

#include "zdraw/Renderer.h"
#include "zutils/Ptr.h"

namespace HV {

class OceanReadCopies {
public:
    enum Kind : uint32_t { kNormals, kEnvironment, kKinds };

    // Copies the texture bound to `drawn` (a texture array of `elements` elements, or a
    // cube, made in `format`) into its copy, made at the first copy and whenever the
    // drawn texture or the device changes, read through a sampler that filters and
    // addresses as `drawn` does. kFalse when the device does not queue its drawing; a
    // failure drops the copy.
    ZUtils::Result copy(Kind kind, ZDraw::Renderer* device, ZDraw::Sampler* drawn, ZDraw::PixelFormat* format,
                        uint32_t elements);
    // The copy's sampler, or `drawn` without a copy.
    ZDraw::Sampler* sampler(Kind kind, ZDraw::Sampler* drawn) const;

private:
    struct Copy {
        ZDraw::Renderer* device = nullptr; // not held
        ZUtils::Ptr<ZDraw::TextureBase> source;
        ZUtils::Ptr<ZDraw::TextureBase> texture;
        ZUtils::Ptr<ZDraw::Sampler> sampler;
    };
    // A texture of the source's kind and extent in the format, and its sampler.
    static ZUtils::Result make(ZDraw::Renderer* device, ZDraw::TextureBase* source, ZDraw::Sampler* drawn,
                               ZDraw::PixelFormat* format, uint32_t elements, Copy& made);

    Copy mCopies[kKinds];
};

} // namespace HV
