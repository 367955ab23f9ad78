/*
 * Fills a height image in slices, so that one long job becomes many short steps. prepare must
 * succeed before the first run; each run then continues from mNextRow, answers kTaskNotFinished
 * while rows remain, and hands over the image after the last one. A size of 100 takes four runs:
 * 32, 32, 32 and 4 rows.
 */
#include "FractalHeightTask.h"

#include <math.h>
#include <string.h>

#include <utility>

namespace HV {

FractalHeightTask::FractalHeightTask(std::vector<ZMath::Vec4f> planes, std::vector<Face> faces, uint32_t size)
    : mPlanes(std::move(planes)), mFaces(std::move(faces)), mSize(size)
{}

ZUtils::Result FractalHeightTask::prepare()
{
    mFormat = ZUtils::Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatR16);
    if (!mFormat || mSize == 0 || ZUtils::failed(mFormat->createImage(mSize, mSize, mImage.put())) || !mImage ||
        !mImage->getData())
        return ZUtils::kFailure;
    // Cleared row by row, since the pitch may be larger than the two bytes per texel.
    for (uint32_t y = 0; y < mSize; ++y)
        memset(mImage->getData() + size_t(y) * mImage->getPitch(), 0, size_t(mSize) * 2);
    return ZUtils::kSuccess;
}

float FractalHeightTask::heightOf(const std::vector<ZMath::Vec4f>& planes, const ZMath::Vec4f& point)
{
    if (planes.empty())
        return 0.0f;
    uint32_t above = 0;
    for (const ZMath::Vec4f& plane : planes)
        above += plane.x * point.x + plane.y * point.y + plane.z * point.z > plane.w;
    return float(above) / float(planes.size());
}

ZUtils::Result FractalHeightTask::run(TaskContext* context)
{
    if (context->isCancelled())
        return kTaskCancelled;
    if (!mImage)
        return ZUtils::kFailure;
    // Dividing by mSize - 1 puts the last texel exactly on 1; a size of 1 would divide by zero.
    const float step = mSize > 1 ? 1.0f / float(mSize - 1) : 0.0f;
    const uint32_t end = std::min(mSize, mNextRow + kRowsPerStep);
    for (; mNextRow < end; ++mNextRow) {
        auto* row = reinterpret_cast<uint16_t*>(mImage->getData() + size_t(mNextRow) * mImage->getPitch());
        for (uint32_t x = 0; x < mSize; ++x) {
            const ZMath::Vec2<float> point(float(x) * step, float(mNextRow) * step);
            ZMath::Vec4f position(0.0f);
            for (const Face& face : mFaces)
                if (TextureGroups::subdivideToPoint(face[0], face[1], face[2], point, 0, position))
                    break;
            const float length = sqrtf(position.x * position.x + position.y * position.y + position.z * position.z);
            // The guard avoids dividing by a zero length.
            if (length > 0.0f)
                position = position * (1.0f / length);
            // Three of four planes give 0.75 * 65535 = 49151.25, stored as 49151.
            row[x] = static_cast<uint16_t>(lroundf(heightOf(mPlanes, position) * 65535.0f));
        }
    }
    if (mNextRow < mSize)
        return kTaskNotFinished;
    return context->setResult(mImage.get());
}

} // namespace HV
