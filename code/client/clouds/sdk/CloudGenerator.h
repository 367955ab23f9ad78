// The task that makes one texture group's base cloud map: it draws the shader
// "cloud-generator" of the data-creators profile over a 512 x 512 render texture of one
// 16-bit channel, with the layer's cloud states and the level-0 chunk's placement on the
// base shape, hands the map to the layer with its height range (millimetres) and ends
// with it as its result. It holds the layer and the chunk while it is scheduled.
#pragma once

#include <stdint.h>

#include "clouds/CloudRenderer.h"
#include "planet/ChunkRuntime.h"
#include "planet/Texture.h"
#include "task/Task.h"
#include "zimagetools/ImageTools.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class CloudGenerator final : public ZUtils::Implement<Task> {
public:
    static constexpr uint32_t kMapSize = 512;

    CloudGenerator(CloudRenderer* renderer, uint32_t group, ZImageTools::PixelFormat* format, ChunkRuntime* chunk);

    // The render texture the map is drawn into; kFailure raised when it cannot be made.
    ZUtils::Result createTexture();
    ZUtils::Result run(TaskContext* context) override;

private:
    ZUtils::Ptr<CloudRenderer> mRenderer;
    uint32_t mGroup;
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
    ZUtils::Ptr<ChunkRuntime> mChunk;
    ZUtils::Ptr<Texture> mTexture;
};

} // namespace HV
