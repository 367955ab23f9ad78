// The task that makes the fractal height map of one texture group: every texel of a
// square image is a point of the group's square, carried onto the unit sphere; its
// height is the share of the fractal planes whose positive side it lies on. The task
// works on copies of the planes and of the group's faces, so the planet may change or
// free its own while the task runs on a runner thread; the finished image is the
// task's result, which the planet takes on its own task.
//
//     auto task = ZUtils::make<HV::FractalHeightTask>(planes, faces, 512);
//     task->prepare();                                   // the cleared image
//     scheduler->schedule(task.get(), handle.put());     // result: the image
#pragma once

#include <stdint.h>

#include <array>
#include <vector>

#include "TextureGroups.h"
#include "task/Task.h"
#include "zimagetools/ImageTools.h"
#include "zmath/Vec4f.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class FractalHeightTask : public ZUtils::Implement<Task> {
public:
    // The corners of the faces of the group, each in the face's corner order.
    using Face = std::array<TextureGroups::Corner, 3>;

    // Rows made per step, between which a cancel is seen.
    static constexpr uint32_t kRowsPerStep = 32;

    FractalHeightTask(std::vector<ZMath::Vec4f> planes, std::vector<Face> faces, uint32_t size);

    // Makes the size by size image of one 16-bit channel, cleared to zero; kFailure
    // when it cannot be made.
    ZUtils::Result prepare();
    ZUtils::Result run(TaskContext* context) override;

    // The normalised height of a unit-sphere point: the share of the planes (normal
    // n, offset w) with n . p > w.
    static float heightOf(const std::vector<ZMath::Vec4f>& planes, const ZMath::Vec4f& point);

private:
    std::vector<ZMath::Vec4f> mPlanes;
    std::vector<Face> mFaces;
    uint32_t mSize;
    uint32_t mNextRow = 0;
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
    ZUtils::Ptr<ZImageTools::Image> mImage;
};

} // namespace HV
