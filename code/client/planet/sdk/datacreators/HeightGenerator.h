// The fractal base height of one texture group of a planet without stored heights: an
// image of the group's level-0 chunk whose texels mix the share of the planet's fault
// planes in front of the texel's direction with octave gradient noise. A long task on
// the threaded scheduler: it copies what it needs from the planet when made, so it
// never touches the planet while it runs, and it stops early on the quit message or
// the shell application's quit event. The finished image is the task's result, which
// the planet takes in on its own task.
//
//     auto generator = ZUtils::make<HV::HeightGenerator>(planet, planes, 512, 512, format, chunk, noise);
//     generator->prepareImage();                           // the image, filled with zeros
//     scheduler->schedule(generator.get(), handle.put());  // result: the image
#pragma once

#include <stdint.h>
#include <xmmintrin.h>

#include <atomic>
#include <vector>

#include "NoiseBase.h"
#include "planet/ChunkRuntime.h"
#include "task/Task.h"
#include "zimagetools/ImageTools.h"
#include "zmessage/Receiver.h"
#include "zshellext/EventSource.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class HeightGenerator : public NoiseBase, public ZUtils::Implement<Task, ZMessage::Receiver, ZShellExt::EventHandler> {
public:
    // `planes` are the planet's fault planes (unit normal x, y, z and offset w). The
    // base noise's frequency, amplitude and height range and the displacement range
    // are read from the planet now.
    HeightGenerator(Planet* planet, const std::vector<ZMath::Vec4f>& planes, uint32_t width, uint32_t height,
                    ZImageTools::PixelFormat* format, ChunkRuntime* chunk, CoherentNoise noise);
    ~HeightGenerator() override;
    HeightGenerator(const HeightGenerator&) = delete;
    HeightGenerator& operator=(const HeightGenerator&) = delete;

    // Makes the image, filled with zeros, and opens its writer at texel 0; 0 when the
    // image exists already, kFailure for a chunk below level 0, without a pixel format
    // or when the image cannot be made, the writer's failure.
    ZUtils::Result prepareImage();

    // The quit message stops the run.
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;
    // Any event it is told of (the application's quit event) stops the run.
    ZUtils::Result handleEvent(ZUtils::Unknown* source, ZShellExt::Event* event) override;
    // Generates the whole image in one call; stopped, it ends with 0 and no result.
    ZUtils::Result run(TaskContext* context) override;

    // The fault fraction of a direction: planes in front count +1, the others
    // (a direction on a plane included) -1, over the plane count; 0 without planes.
    static float faultFraction(const std::vector<ZMath::Vec4f>& planes, const ZMath::Vec4f& direction);

private:
    // The fault planes as the texel loop tests them, four at a time: each plane's unit
    // normal and its point nearest the centre (the normal times the offset), worked out
    // once, a coordinate of the four in each vector; the last four are padded with zero
    // planes (no direction lies in front of a zero plane).
    struct FourPlanes {
        __m128 nx, ny, nz;
        __m128 px, py, pz;
    };
    struct FaultPlanes {
        std::vector<FourPlanes> fours;
        size_t count = 0;
    };
    static FaultPlanes faultPlanes(const std::vector<ZMath::Vec4f>& planes);
    static float preparedFaultFraction(const FaultPlanes& planes, const ZMath::Vec4f& direction);

    bool stopped() const { return mStopped.load(std::memory_order_relaxed); }
    void stopListening();

    FaultPlanes mPlanes;
    uint32_t mWidth;
    uint32_t mHeight;
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
    ZUtils::Ptr<ZImageTools::Image> mImage;
    // Placed at the start of each row; the row's texels are written at its end.
    ZUtils::Ptr<ZImageTools::PixelStream> mWriter;
    std::vector<ZImageTools::Texel> mRow;
    // The weights of the fault fraction and of the noise; pure faults without noise.
    bool mPureFaults = true;
    float mFaultWeight = 1.0f;
    float mNoiseWeight = 0.0f;
    // Set from the main thread, polled before every texel by the runner.
    std::atomic<bool> mStopped{false};
    bool mHearingEvents = false;
    bool mListening = false;
};

} // namespace HV
