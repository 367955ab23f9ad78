// The chunk task that makes one destination map of a chunk from source maps of the
// same chunk. It gathers the source textures through their asset handles (waiting
// while they are made), takes the destination's extent and pixel format from the
// maker or else from the first source it got, creates the destination texture and
// makes its texels:
//   on the draw device, with the task's named shader class of the data-creators
//   profile, when the task names one and every texture lives in video memory: one
//   sprite over the whole destination, each source bound under its sampler binding;
//   otherwise on the processor: every texture is locked and the derived task's
//   makeOnCPU writes the destination's texels.
// A destination made well gets the chunk's key and is the task's result; whatever the
// end, every lock is undone.
//
//     class Inverter : public HV::GPUTaskBase {
//         Inverter(Maker* maker, HV::ChunkRuntime* chunk) : GPUTaskBase(chunk)
//         { setUpDestination(maker->gpu, maker->name, maker->category); }
//         const char* getShaderName() override { return nullptr; }
//         ZUtils::Result makeOnCPU(HV::TaskContext*) override { ... write mDestinationImage ... }
//     };
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

#include "planet/ChunkRuntime.h"
#include "planet/DataCreators.h"
#include "planet/Texture.h"
#include "planetcreatorbase/ChunkAssetTaskBase.h"
#include "zio/Persistent.h"
#include "zrender/Shader.h"

namespace HV {

// What a maker of such a task holds: its sources by index, and the destination's pixel
// format and extent (none and 0 x 0: those of the first source).
struct GPUMakerBase {
    std::map<uint32_t, AssetId> sources;
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    uint32_t width = 0;
    uint32_t height = 0;

    // What reading a null pixel format does: clear the held one, or keep it.
    enum class NullFormatRead { Clears, KeepsHeld };

    // The stored form, with the maker's destination: "sources", the destination's
    // "name" and "category", "destinationFormatType", "destinationExtentX" and
    // "destinationExtentY"; the first failing field's code.
    ZUtils::Result code(ZIO::Codec* codec, uint32_t& name, uint32_t& category,
                        NullFormatRead nullFormat = NullFormatRead::Clears);
};

// Holds the chunk's handle of the source under its index, the handle and texture lists
// grown to reach it; false, logged and raised (kFailure), when the chunk has none.
bool holdSourceHandle(ChunkRuntime* chunk, uint32_t index, const AssetId& source,
                      std::vector<ZUtils::Ptr<AssetHandle>>& handles, std::vector<ZUtils::Ptr<Texture>>& textures);

class GPUTaskBase : public ChunkAssetTaskBase {
public:
    explicit GPUTaskBase(ChunkRuntime* chunk) : mChunk(chunk) {}

protected:
    // Takes the maker's format, extent and sources in index order; a source the chunk
    // does not know is logged and ends the collecting (kFailure raised; the task goes
    // on without it and the later ones). kTaskNotFinished otherwise.
    ZUtils::Result setUpDestination(const GPUMakerBase& maker, uint32_t name, uint32_t category);

    // Gathers the sources, then prepares the targets.
    ZUtils::Result prepare(TaskContext* context) override;
    ZUtils::Result execute(TaskContext* context) override;
    // Publishes the destination on success; undoes every lock.
    void onFinished(TaskContext* context, ZUtils::Result result) override;

    // Sets the shader's own parameters before the draw; the base sets none.
    virtual ZUtils::Result setShaderParameters(ZDraw::Shader* parameters, ZDraw::Renderer* renderer);
    // The draw device path: the destination's flags are the first source's with 4 or-ed
    // in, and one sprite is drawn into it with the phase of the task's shader class.
    virtual ZUtils::Result renderOnGPU(TaskContext* context);
    // The processor path; the base has none (kFailure raised).
    virtual ZUtils::Result makeOnCPU(TaskContext* context);
    // The shader class to draw with, or null for a task without a draw device path.
    virtual const char* getShaderName() = 0;
    // Fixes extent and format, creates the destination and chooses the path.
    virtual ZUtils::Result prepareTargets();
    // Binds each source that has a sampler binding; a source that cannot be bound is
    // left unbound with a warning.
    void bindSources(ZDraw::Shader* parameters);

    ZUtils::Ptr<ChunkRuntime> mChunk;
    std::vector<ZUtils::Ptr<AssetHandle>> mSourceHandles;
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    ZUtils::UUID mDestinationClass = kVideoRenderTextureClass;
    uint32_t mDestinationName = 0;
    uint32_t mDestinationCategory = 0;
    // Source index to the sampler entry its texture is bound under.
    std::map<uint32_t, uint32_t> mSamplerBindings;
    std::vector<ZUtils::Ptr<Texture>> mSources;
    std::vector<ZUtils::Ptr<ZImageTools::Image>> mSourceImages;
    ZUtils::Ptr<Texture> mDestination;
    ZUtils::Ptr<ZImageTools::Image> mDestinationImage;
    ZUtils::Ptr<ZRender::ShaderClass> mShaderClass;
    bool mRenderOnGPU = false;
};

} // namespace HV
