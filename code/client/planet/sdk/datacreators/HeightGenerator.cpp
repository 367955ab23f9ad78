/*
 * Generates the height image of a level-0 chunk by counting, for each texel's direction, how many
 * fault planes it lies in front of, optionally blended with octave noise. The constructor regroups
 * the planes for SSE, fixes the blend weights and registers for quit notices. prepareImage must
 * succeed before run, since it creates the image, the row buffer and the pixel writer that run
 * fills. A quit event or message sets mStopped, possibly in the middle of run, which then ends
 * early without a result.
 */
#include "HeightGenerator.h"

#include <math.h>

#include "planet/Planet.h"
#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"
#include "zshell/Application.h"

namespace HV {

namespace {

// A base-noise setting this close to 0 leaves the noise out.
constexpr float kNoNoise = 0.001f;

} // namespace

// The planet and the chunk are both dereferenced here, so neither may be null.
HeightGenerator::HeightGenerator(Planet* planet, const std::vector<ZMath::Vec4f>& planes, uint32_t width,
                                 uint32_t height, ZImageTools::PixelFormat* format, ChunkRuntime* chunk,
                                 CoherentNoise noise)
    : NoiseBase(planet, chunk->getKey(), noise), mPlanes(faultPlanes(planes)), mWidth(width), mHeight(height),
      mFormat(format)
{
    const float frequency = planet->getFractalBaseNoiseFrequency();
    const float amplitude = planet->getFractalBaseNoiseAmplitude();
    const float range = planet->getFractalBaseNoiseHeightRange();
    // One setting near 0 is enough to drop the noise. The weights below are then not computed, and
    // run doesn't read them.
    mPureFaults = !hasNoise() || fabsf(frequency) < kNoNoise || fabsf(amplitude) < kNoNoise || fabsf(range) < kNoNoise;
    if (!mPureFaults) {
        float minimum = 0.0f, maximum = 0.0f;
        planet->getDisplacementRange(&minimum, &maximum);
        const float displacement = maximum - minimum;
        // The weights are the shares of the displacement and of the noise's full swing, both ways,
        // in their sum, so they add up to 1 and the blend stays within the reach of its inputs. A
        // displacement of 3000 with range 500 and amplitude 1 gives a swing of 1000 and weights of
        // 0.75 and 0.25.
        const float noiseReach = 2.0f * range * amplitude;
        mFaultWeight = displacement / (displacement + noiseReach);
        mNoiseWeight = noiseReach / (displacement + noiseReach);
    }

    ZShell::CApplication application;
    ZUtils::Ptr<ZShellExt::EventSource> events;
    // mHearingEvents and mListening record which registrations succeeded, so that stopListening
    // undoes just those.
    if (application && ZUtils::succeeded(events.query(application.get())))
        mHearingEvents = ZUtils::succeeded(events->addEventHandler(ZShell::kQuitEvent, this));
    ZMessage::CMessageManager messages;
    if (messages)
        mListening = ZUtils::succeeded(messages->subscribe(nullptr, this, 0, 0, &ZMessage::kQuitMessageInterface));
}

HeightGenerator::~HeightGenerator()
{
    stopListening();
}

void HeightGenerator::stopListening()
{
    // The application and the message service may be gone when the generator goes
    // as the program ends: that is no error.
    ZUtils::setErrorSuppressed(ZUtils::kClassNotAvailable);
    if (mHearingEvents) {
        ZShell::CApplication application;
        ZUtils::Ptr<ZShellExt::EventSource> events;
        if (application && ZUtils::succeeded(events.query(application.get())))
            events->removeEventHandler(this);
    }
    if (mListening) {
        ZMessage::CMessageManager messages;
        if (messages)
            messages->unsubscribeFiltered(nullptr, this, 0, 0, &ZMessage::kQuitMessageInterface);
    }
    ZUtils::clearErrorSuppressed(ZUtils::kClassNotAvailable);
}

ZUtils::Result HeightGenerator::prepareImage()
{
    if (getKey().level != 0 || !mFormat)
        return ZUtils::kFailure;
    if (mImage)
        return ZUtils::kSuccess;
    if (ZUtils::failed(mFormat->createImage(mWidth, mHeight, mImage.put())) || !mImage)
        return ZUtils::kFailure;
    mRow.assign(mWidth, ZImageTools::Texel{0.0f, 0.0f, 0.0f, 0.0f});
    const ZUtils::Result opened = mFormat->createPixelStream(mImage.get(), 0, mWriter.put());
    if (ZUtils::failed(opened) || !mWriter)
        return ZUtils::failed(opened) ? opened : ZUtils::kFailure;
    // Clears the image row by row, relying on the stream to carry on from one write to the next,
    // then rewinds it.
    for (uint32_t y = 0; y < mHeight; ++y)
        mWriter->write(mRow.data(), mWidth);
    return mWriter->moveTo(0, 0);
}

ZUtils::Result HeightGenerator::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    // A relaxed store is enough: the flag only asks run's loops to end and publishes no other
    // data.
    if (message && message->getType() == ZMessage::kQuitMessageType)
        mStopped.store(true, std::memory_order_relaxed);
    return ZUtils::kSuccess;
}

// The type isn't checked because the handler was registered for the quit event alone.
ZUtils::Result HeightGenerator::handleEvent(ZUtils::Unknown*, ZShellExt::Event*)
{
    mStopped.store(true, std::memory_order_relaxed);
    return ZUtils::kSuccess;
}

// Stores the planes by component, four to a group, so that one SSE operation handles four planes.
// Each plane's w scales its normal into a point on the plane: (0, 0, 1, 0.5) gives (0, 0, 0.5).
// Lanes past the last plane stay zero, so 6 planes make two groups with two empty lanes, while
// count remains 6.
HeightGenerator::FaultPlanes HeightGenerator::faultPlanes(const std::vector<ZMath::Vec4f>& planes)
{
    FaultPlanes prepared;
    prepared.count = planes.size();
    for (size_t first = 0; first < planes.size(); first += 4) {
        alignas(16) float n[3][4] = {}, p[3][4] = {};
        for (size_t lane = 0; lane < 4 && first + lane < planes.size(); ++lane) {
            const ZMath::Vec4f& plane = planes[first + lane];
            n[0][lane] = plane.x;
            n[1][lane] = plane.y;
            n[2][lane] = plane.z;
            p[0][lane] = plane.x * plane.w;
            p[1][lane] = plane.y * plane.w;
            p[2][lane] = plane.z * plane.w;
        }
        prepared.fours.push_back({_mm_load_ps(n[0]), _mm_load_ps(n[1]), _mm_load_ps(n[2]), _mm_load_ps(p[0]),
                                  _mm_load_ps(p[1]), _mm_load_ps(p[2])});
    }
    return prepared;
}

// Regroups the planes on each call, which suits a single direction; run uses the groups made once
// in the constructor.
float HeightGenerator::faultFraction(const std::vector<ZMath::Vec4f>& planes, const ZMath::Vec4f& direction)
{
    return preparedFaultFraction(faultPlanes(planes), direction);
}

float HeightGenerator::preparedFaultFraction(const FaultPlanes& planes, const ZMath::Vec4f& direction)
{
    if (planes.count == 0)
        return 0.0f;
    // A plane has the direction in front of it where (d - p) . n > 0, summed in this
    // order for each plane alone, as four planes at once add their lanes; a zero plane of
    // the padding gives 0. The planes in front count +1 and the others -1:
    // 2 x in front - all.
    const __m128 dx = _mm_set1_ps(direction.x), dy = _mm_set1_ps(direction.y), dz = _mm_set1_ps(direction.z);
    const __m128 zero = _mm_setzero_ps();
    int32_t inFront = 0;
    for (const FourPlanes& four : planes.fours) {
        const __m128 x = _mm_mul_ps(_mm_sub_ps(dx, four.px), four.nx);
        const __m128 y = _mm_mul_ps(_mm_sub_ps(dy, four.py), four.ny);
        const __m128 z = _mm_mul_ps(_mm_sub_ps(dz, four.pz), four.nz);
        // The compare yields one mask bit per lane, and the popcount adds up the planes in front.
        // It has to be strictly greater: a padding lane sums to exactly 0 and would otherwise
        // count as in front. A direction lying exactly on a plane therefore counts as behind it.
        inFront += __builtin_popcount(unsigned(_mm_movemask_ps(_mm_cmpgt_ps(_mm_add_ps(_mm_add_ps(x, y), z), zero))));
    }
    // Dividing by the real count, without padding, keeps the result within -1 to 1: 3 of 5 planes
    // in front give (6 - 5) / 5 = 0.2.
    return float(2 * inFront - int32_t(planes.count)) / float(planes.count);
}

ZUtils::Result HeightGenerator::run(TaskContext* context)
{
    if (!mImage || !mWriter || getKey().level != 0)
        return ZUtils::raiseError(ZUtils::kFailure);
    // Dividing by the size less one puts the first and last texels exactly on the chunk's edges: a
    // width of 5 gives u = 0, 0.25, 0.5, 0.75, 1. A single column or row stays at 0 instead of
    // dividing by zero.
    const float toU = mWidth > 1 ? 1.0f / float(mWidth - 1) : 0.0f;
    const float toV = mHeight > 1 ? 1.0f / float(mHeight - 1) : 0.0f;
    // Quitting is polled for each texel, but cancelling only once a row, so a cancelled task still
    // finishes the row it is on.
    for (uint32_t y = 0; y < mHeight && !stopped(); ++y) {
        if (context->isCancelled())
            return kTaskCancelled;
        uint32_t x = 0;
        for (; x < mWidth && !stopped(); ++x) {
            ZMath::Vec4f direction;
            getDirection({float(x) * toU, float(y) * toV}, direction);
            const float fault = preparedFaultFraction(mPlanes, direction);
            // Maps -1 to 1 onto 0 to 1, so a fraction of 0.2 becomes 0.6. With no planes and no
            // noise, each texel is 0.5.
            const float value = mPureFaults
                                    ? (fault + 1.0f) * 0.5f
                                    : (fault * mFaultWeight + octaveNoise(direction) * mNoiseWeight + 1.0f) * 0.5f;
            mRow[x] = {value, value, value, value};
        }
        mWriter->moveTo(0, y);
        // After a stop within the row, x is the number of texels computed, so stale values from
        // the previous row aren't written.
        mWriter->write(mRow.data(), x);
    }
    // A stopped run reports success but sets no result, so the partly filled image isn't handed
    // on.
    if (stopped())
        return ZUtils::kSuccess;
    return context->setResult(mImage.get());
}

} // namespace HV
