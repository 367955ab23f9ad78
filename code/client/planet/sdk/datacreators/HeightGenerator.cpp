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

HeightGenerator::HeightGenerator(Planet* planet, const std::vector<ZMath::Vec4f>& planes, uint32_t width,
                                 uint32_t height, ZImageTools::PixelFormat* format, ChunkRuntime* chunk,
                                 CoherentNoise noise)
    : NoiseBase(planet, chunk->getKey(), noise), mPlanes(faultPlanes(planes)), mWidth(width), mHeight(height),
      mFormat(format)
{
    const float frequency = planet->getFractalBaseNoiseFrequency();
    const float amplitude = planet->getFractalBaseNoiseAmplitude();
    const float range = planet->getFractalBaseNoiseHeightRange();
    mPureFaults = !hasNoise() || fabsf(frequency) < kNoNoise || fabsf(amplitude) < kNoNoise || fabsf(range) < kNoNoise;
    if (!mPureFaults) {
        float minimum = 0.0f, maximum = 0.0f;
        planet->getDisplacementRange(&minimum, &maximum);
        const float displacement = maximum - minimum;
        const float noiseReach = 2.0f * range * amplitude;
        mFaultWeight = displacement / (displacement + noiseReach);
        mNoiseWeight = noiseReach / (displacement + noiseReach);
    }

    ZShell::CApplication application;
    ZUtils::Ptr<ZShellExt::EventSource> events;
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
    for (uint32_t y = 0; y < mHeight; ++y)
        mWriter->write(mRow.data(), mWidth);
    return mWriter->moveTo(0, 0);
}

ZUtils::Result HeightGenerator::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    if (message && message->getType() == ZMessage::kQuitMessageType)
        mStopped.store(true, std::memory_order_relaxed);
    return ZUtils::kSuccess;
}

ZUtils::Result HeightGenerator::handleEvent(ZUtils::Unknown*, ZShellExt::Event*)
{
    mStopped.store(true, std::memory_order_relaxed);
    return ZUtils::kSuccess;
}

std::vector<HeightGenerator::FaultPlane> HeightGenerator::faultPlanes(const std::vector<ZMath::Vec4f>& planes)
{
    std::vector<FaultPlane> prepared;
    prepared.reserve(planes.size());
    for (const ZMath::Vec4f& plane : planes)
        prepared.push_back({plane.x, plane.y, plane.z, plane.x * plane.w, plane.y * plane.w, plane.z * plane.w});
    return prepared;
}

float HeightGenerator::faultFraction(const std::vector<ZMath::Vec4f>& planes, const ZMath::Vec4f& direction)
{
    return preparedFaultFraction(faultPlanes(planes), direction);
}

float HeightGenerator::preparedFaultFraction(const std::vector<FaultPlane>& planes, const ZMath::Vec4f& direction)
{
    if (planes.empty())
        return 0.0f;
    const float dx = direction.x, dy = direction.y, dz = direction.z;
    int32_t count = 0;
    for (const FaultPlane& plane : planes)
        count += (dx - plane.px) * plane.nx + (dy - plane.py) * plane.ny + (dz - plane.pz) * plane.nz > 0.0f ? 1 : -1;
    return float(count) / float(planes.size());
}

ZUtils::Result HeightGenerator::run(TaskContext* context)
{
    if (!mImage || !mWriter || getKey().level != 0)
        return ZUtils::raiseError(ZUtils::kFailure);
    const float toU = mWidth > 1 ? 1.0f / float(mWidth - 1) : 0.0f;
    const float toV = mHeight > 1 ? 1.0f / float(mHeight - 1) : 0.0f;
    for (uint32_t y = 0; y < mHeight && !stopped(); ++y) {
        if (context->isCancelled())
            return kTaskCancelled;
        uint32_t x = 0;
        for (; x < mWidth && !stopped(); ++x) {
            ZMath::Vec4f direction;
            getDirection({float(x) * toU, float(y) * toV}, direction);
            const float fault = preparedFaultFraction(mPlanes, direction);
            const float value = mPureFaults
                                    ? (fault + 1.0f) * 0.5f
                                    : (fault * mFaultWeight + octaveNoise(direction) * mNoiseWeight + 1.0f) * 0.5f;
            mRow[x] = {value, value, value, value};
        }
        mWriter->moveTo(0, y);
        mWriter->write(mRow.data(), x);
    }
    if (stopped())
        return ZUtils::kSuccess;
    return context->setResult(mImage.get());
}

} // namespace HV
