/*
 * Scatters instances over a chunk on the processor and writes their matrices into a texture.
 * prepare waits for the height map and locks both images, execute reads heights from one and
 * writes matrices to the other, and onFinished unlocks them. A non-null image pointer means that
 * the image is locked, and the three steps depend on this. The maker only holds the names and
 * categories the task needs.
 */
#include "InstanceMapMaker.h"

#include <math.h>

#include "MakerFields.h"
#include "planet/GridSampling.h"
#include "zio/StoredVersion.h"
#include "zutils/Random.h"

namespace HV {

namespace {

// The first component of a locked image's texels, for bilinear sampling.
struct ImageGrid {
    ZImageTools::Image* image;
    ZImageTools::PixelFormat* format;
    uint32_t width() const { return image->getWidth(); }
    uint32_t height() const { return image->getHeight(); }
};

// Supplies sampleBilinear with single texels. All four components are filled in, though execute
// uses only x.
struct ImageSampler {
    void sample(uint32_t x, uint32_t y, ZMath::Vec4f& value, const ImageGrid& grid)
    {
        const ZImageTools::Texel texel = grid.format->readPixel(grid.image, x, y);
        value = ZMath::Vec4f(texel.r, texel.g, texel.b, texel.a);
    }
};

ZMath::Vec3<float> normalised(const ZMath::Vec3<float>& v)
{
    // The vector must not have zero length, or this divides by zero; placement chooses its cross
    // product to avoid that.
    return v * (1.0f / sqrtf(ZMath::dot(v, v)));
}

} // namespace

InstanceMapMakerTask::InstanceMapMakerTask(InstanceMapMakerImpl* maker, ChunkRuntime* chunk)
{
    // Without a chunk the planet and the height handle stay null, and execute fails on a null
    // planet.
    if (!chunk)
        return;
    chunk->getPlanet(mPlanet.put());
    mKey = chunk->getKey();
    chunk->getAsset(maker->getHeightMapCategory(), maker->getHeightMapName(), mHeightHandle.put());
}

ZMath::Matrix4f InstanceMapMakerTask::placement(const ZMath::Vec4f& up, float radius, float scale)
{
    const ZMath::Vec3<float> u(up.x, up.y, up.z);
    ZMath::Vec3<float> across = ZMath::cross(u, ZMath::Vec3<float>(0.0f, 1.0f, 0.0f));
    // For a unit up vector this is the squared sine of its angle to the y axis, so the second axis
    // is used within about a millionth of a radian. Up (0, 1, 0) then gives (0, 0, -1).
    if (ZMath::dot(across, across) < 1e-12f)
        across = ZMath::cross(u, ZMath::Vec3<float>(1.0f, 0.0f, 0.0f));
    const ZMath::Vec3<float> t = normalised(across);
    // u and t are perpendicular unit vectors, so b needs no normalising. Up (1, 0, 0) gives t (0,
    // 0, 1) and b (0, -1, 0).
    const ZMath::Vec3<float> b = ZMath::cross(u, t);
    return ZMath::Matrix4f(ZMath::Vec4f(b * scale, 0.0f), ZMath::Vec4f(u * scale, 0.0f), ZMath::Vec4f(t * scale, 0.0f),
                           ZMath::Vec4f(u * radius, 1.0f));
}

ZUtils::Result InstanceMapMakerTask::prepare(TaskContext* context)
{
    const ZUtils::Result fetched = fetchSourceTexture(context, mHeightHandle.get(), mHeights);
    // Only a fetched height map with nothing left to wait for goes on; a failure or a wait is
    // returned as it came.
    if (fetched != kTaskNotFinished || context->isWaiting() || !mHeights)
        return fetched;
    ZUtils::Ptr<Texture> destination(kVideoTextureClass);
    const ZUtils::Ptr<ZImageTools::PixelFormat> floats(ZImageTools::kFormatRGBA32F);
    if (destination && ZUtils::succeeded(destination->initialise(kInstances, 4, floats.get())))
        mDestination = destination;
    ZUtils::Result result = mHeights->lock(mHeightImage.put());
    if (ZUtils::failed(result) || !mHeightImage) {
        // Cleared so that onFinished does not unlock an image whose lock failed.
        mHeightImage.reset();
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    }
    result = mDestination ? mDestination->lock(mDestinationImage.put()) : ZUtils::kFailure;
    if (ZUtils::failed(result) || !mDestinationImage) {
        mDestinationImage.reset();
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    }
    return kTaskNotFinished;
}

ZUtils::Result InstanceMapMakerTask::execute(TaskContext*)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> heightFormat, format;
    mHeightImage->getPixelFormat(heightFormat.put());
    mDestinationImage->getPixelFormat(format.put());
    ZUtils::CPseudoRandomGenerator random;
    if (!mPlanet || !heightFormat || !format || !random)
        return ZUtils::kFailure;
    // Level 3, x 5, y 2 gives 3 ^ 1280 ^ 131072 = 132355. Each instance then takes three numbers
    // in a fixed order, so adding, dropping or moving a draw changes the chunk's whole scatter.
    random->setSeed(seedOf(mKey));
    float lowest = 0.0f, highest = 0.0f;
    mPlanet->getDisplacementRange(&lowest, &highest);
    const ImageGrid grid{mHeightImage.get(), heightFormat.get()};
    ImageSampler sampler;
    const uint32_t count = mDestinationImage->getWidth();
    for (uint32_t i = 0; i < count; ++i) {
        // Drawn in separate statements because the order in which constructor arguments are
        // evaluated is not fixed. The first number becomes y, the second x.
        const float a = random->nextFloat();
        const float b = random->nextFloat();
        const ZMath::Vec2<float> point(b, a);
        ZMath::Vec4f height;
        sampleBilinear(height, ZMath::Vec2<float>(point.x * float(grid.width()), point.y * float(grid.height())), grid,
                       sampler);
        ZMath::Vec4f direction(0.0f, 1.0f, 0.0f, 0.0f);
        mPlanet->getSpherePoint(point, mKey, &direction);
        // The height's first component blends between the two ends of the range: 0.25 between
        // 6000000 and 6010000 gives 6002500.
        const float radius = lowest + (highest - lowest) * height.x;
        // Maps 0 to 1 onto 250 to 1000; a draw of 0.5 gives 625.
        const float scale = (random->nextFloat() * 0.75f + 0.25f) * 1000.0f;
        const ZMath::Matrix4f m = placement(direction, radius, scale);
        // Each texel row holds one column of the matrix, so the position's x, y and z land in the
        // fourth component of rows 0 to 2, and row 3 is (0, 0, 0, 1).
        for (uint32_t row = 0; row < 4; ++row)
            format->writePixel(mDestinationImage.get(), i, row,
                               {m[0][int(row)], m[1][int(row)], m[2][int(row)], m[3][int(row)]});
    }
    return ZUtils::kSuccess;
}

void InstanceMapMakerTask::onFinished(TaskContext* context, ZUtils::Result result)
{
    // Unlocking comes before the pointers are dropped and before the destination is handed over as
    // the result.
    if (mHeightImage)
        mHeights->unlock(mHeightImage.get());
    if (mDestinationImage)
        mDestination->unlock(mDestinationImage.get());
    if (!ZUtils::failed(result) && mDestination)
        context->setResult(mDestination.get());
    mHeightImage.reset();
    mDestinationImage.reset();
    mHeights.reset();
    mDestination.reset();
    mHeightHandle.reset();
}

ZUtils::Result InstanceMapMakerImpl::setHeightMap(uint32_t name, uint32_t category)
{
    mHeightName = name;
    mHeightCategory = category;
    return ZUtils::kSuccess;
}

ZUtils::Result InstanceMapMakerImpl::setDestination(uint32_t name, uint32_t category)
{
    mName = name;
    mCategory = category;
    return ZUtils::kSuccess;
}

ZUtils::Result InstanceMapMakerImpl::persist(ZIO::Codec* codec, uint32_t)
{
    // Both pairs go through the same helper, so only their order tells the height map from the
    // destination.
    const ZUtils::Result result = codeNameAndCategory(codec, mHeightName, mHeightCategory);
    return ZUtils::succeeded(result) ? codeNameAndCategory(codec, mName, mCategory) : result;
}

} // namespace HV
