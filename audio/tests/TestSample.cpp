/*
 * Makes TestSample known to the library under the test MIME type, and builds the format it
 * reports. The registrar names the sample class for that type, and the two static registrations
 * provide the factories for both classes. What a sample reports comes from gSampleSettings at the
 * time of the call, so a test changes it before setting the media.
 */
#include "TestSample.h"

#include "zio/Media.h"
#include "zio/MediaLists.h"
#include "zutils/FactoryRegistration.h"

namespace ZAudioTest {

TestSampleSettings gSampleSettings;

namespace {

constexpr ZUtils::UUID kTestSampleClass = ZUtils::UUID::literal("{5B0D6A41-2C8E-4F1B-9D37-6E0A4C2B8F15}");
constexpr ZUtils::UUID kTestRegistrarClass = ZUtils::UUID::literal("{5B0D6A42-2C8E-4F1B-9D37-6E0A4C2B8F15}");

// Tells the URI manager that TestSample reads "audio/x-test".
class TestRegistrar : public ZUtils::Implement<ZIO::MediaHandlerRegistrar> {
public:
    ZUtils::Result getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                    ZUtils::StringCollector** mimeTypes) override
    {
        // Other handler interfaces get a failure, since this registrar knows only samples.
        if (handlerInterface != ZAudio::Sample::kIID)
            return ZUtils::kFailure;
        return ZIO::listMediaHandler(kTestSampleClass, kTestMimeType, classIds, mimeTypes);
    }
};

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<TestSample>> sSample(
    kTestSampleClass, "ZAudioTest::TestSample", "A sample of the audio tests");
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<TestRegistrar>> sRegistrar(
    kTestRegistrarClass, "ZAudioTest::TestRegistrar", "The sample class of the audio tests");

} // namespace

ZUtils::Result TestSample::getFormat(ZAudio::Format** format)
{
    // The format is built in a local pointer, and detach passes its reference to the caller, who
    // must release it.
    ZAudio::CFormat made;
    made->setCodec(ZAudio::kCodecPcm);
    made->setChannels(gSampleSettings.channels);
    made->setBitsPerSample(16);
    // With one channel this is 352800 bits per second and blocks of 2 bytes; with two channels,
    // 705600 and 4.
    made->setBitRate(22050 * 16 * gSampleSettings.channels);
    made->setBlockAlign(2 * gSampleSettings.channels);
    made->setDataOffset(0);
    *format = made.detach();
    return ZUtils::kSuccess;
}

} // namespace ZAudioTest
