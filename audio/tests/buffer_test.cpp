// Buffers and formats: media, modes, whole and streamed loads, the copies of the
// attached sounds.
#include <string.h>

#include "AudioFixture.h"
#include "BufferImpl.h"
#include "SoundImpl.h"
#include "zaudio/Sample.h"
#include "zaudio/Sound.h"
#include "ztest/LogRecorder.h"

namespace ZAudioTest {

namespace {

using Buffers = AudioFixture;

// If the buffer is already loaded, the sound gets its device handle during setBuffer; otherwise it
// gets one when the buffer is loaded. Tests choose between the two by the order of their calls.
ZUtils::Ptr<ZAudio::Sound2D> soundOn(ZAudio::Buffer* buffer)
{
    ZAudio::CSound2D sound;
    EXPECT_EQ(sound->setBuffer(buffer), ZUtils::kSuccess);
    return sound;
}

} // namespace

TEST(Format, FieldsAreUnsetUntilSetAndExtraDataIsCopied)
{
    ZAudio::CFormat format;
    uint32_t value = 77;
    // A field that was never set leaves the output alone, so the 77 must survive.
    EXPECT_EQ(format->getBitRate(&value), ZAudio::kValueNotSet);
    EXPECT_EQ(value, 77u);
    EXPECT_EQ(format->getChannels(nullptr), ZUtils::kInvalidData);
    format->setChannels(2);
    EXPECT_EQ(format->getChannels(&value), ZUtils::kSuccess);
    EXPECT_EQ(value, 2u);

    // A null block with a size pointer asks only for the size. With both pointers null there is
    // nothing to answer, which is an error.
    EXPECT_EQ(format->getExtraData(nullptr, &value), ZAudio::kValueNotSet);
    const uint8_t block[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    format->setExtraData(block, sizeof block);
    uint32_t size = 0;
    EXPECT_EQ(format->getExtraData(nullptr, &size), ZUtils::kSuccess);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(format->getExtraData(nullptr, nullptr), ZUtils::kInvalidData);
    uint8_t small[6] = {0, 0, 0, 0, 0, 0};
    // The size goes in as the room available and comes back as the number of bytes copied. The
    // array has two bytes more than the 4 announced, and they must still be zero afterwards.
    size = 4;
    EXPECT_EQ(format->getExtraData(small, &size), ZUtils::kSuccess);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(memcmp(small, "\x01\x02\x03\x04\x00\x00", 6), 0);
    // A null source with a size is refused rather than read.
    EXPECT_EQ(format->setExtraData(nullptr, 8), ZUtils::kInvalidData);
}

TEST_F(Buffers, MediaSizesAndStreamSize)
{
    ZAudio::CBuffer buffer;
    auto media = ZUtils::make<TestMedia>();
    ASSERT_EQ(buffer->setMedia(media.get()), ZUtils::kSuccess);
    // The value comes from the sample's data size, though no stream size was set.
    EXPECT_EQ(buffer->getStreamSize(), 4000u);
    EXPECT_EQ(buffer->getChannels(), 1u);
    EXPECT_EQ(buffer->getBitsPerSample(), 16u);
    EXPECT_EQ(buffer->getDuration(), 5.0f);
    // A sample that does not know its size: the media's size.
    gSampleSettings.dataSize = 0;
    auto other = ZUtils::make<TestMedia>();
    ASSERT_EQ(buffer->setMedia(other.get()), ZUtils::kSuccess);
    EXPECT_EQ(buffer->getStreamSize(), 9000u);
    // A streamed buffer keeps its stream size when the media changes.
    buffer->setStreamSize(2048);
    ASSERT_EQ(buffer->setMedia(media.get()), ZUtils::kSuccess);
    EXPECT_EQ(buffer->getStreamSize(), 2048u);
    // Zero turns streaming off and reads back as 0, not as the 4000 of the media.
    buffer->setStreamSize(0);
    EXPECT_EQ(buffer->getStreamSize(), 0u);
}

TEST_F(Buffers, MediaWithoutSampleHandlerIsNotAnAudioSample)
{
    ZAudio::CBuffer buffer;
    auto media = ZUtils::make<TestMedia>("application/x-nothing");
    // The recorder has to exist before the call whose message it should catch.
    ZTest::LogRecorder log;
    EXPECT_EQ(buffer->setMedia(media.get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("The media is not a valid audio sample"), 1u);
    ZUtils::Ptr<ZIO::MediaObject> kept;
    buffer->getMedia(kept.put());
    EXPECT_FALSE(kept);
    // The refused media was not kept, so the load has nothing to work on and fails with a
    // different code from setMedia.
    EXPECT_EQ(buffer->setLoaded(true), ZUtils::kFailure);
    EXPECT_EQ(log.count("Cannot load buffer with invalid media"), 1u);
}

TEST_F(Buffers, LoadedBufferRefusesNewMediaAndMode)
{
    auto buffer = makeBuffer(true);
    ZUtils::Ptr<ZIO::MediaObject> same;
    buffer->getMedia(same.put());
    ZTest::LogRecorder log;
    // Setting the media that the buffer already has succeeds even while it is loaded; only a real
    // change is refused.
    EXPECT_EQ(buffer->setMedia(same.get()), ZUtils::kSuccess);
    auto other = ZUtils::make<TestMedia>();
    EXPECT_EQ(buffer->setMedia(other.get()), ZUtils::kFailure);
    EXPECT_EQ(log.count("Cannot set the media of a buffer which is loaded. Unload the buffer first."), 1u);
    EXPECT_EQ(buffer->setMode(2), ZUtils::kFailure);
    EXPECT_EQ(log.count("Cannot set the mode of a buffer which is loaded. Unload the buffer first."), 1u);
    // The buffer is still in mode 0, so this changes nothing and is allowed, unlike the 2 above.
    EXPECT_EQ(buffer->setMode(0), ZUtils::kSuccess);
}

TEST_F(Buffers, ThreeSoundsGetOneBufferAndTwoCopiesAndLoseThemAtUnload)
{
    auto buffer = makeBuffer(false);
    buffer->setMode(7); // any mode but 1 and 2 reaches the device as automatic
    auto a = soundOn(buffer.get());
    auto b = soundOn(buffer.get());
    auto c = soundOn(buffer.get());
    ASSERT_EQ(buffer->setLoaded(true), ZUtils::kSuccess);
    // The first sound uses the buffer's own handle 1, and the other two get copies of it, 2 and 3.
    // The sample is therefore loaded once, however many sounds share the buffer.
    EXPECT_EQ(device->from("createBuffer"),
              "createBuffer(mode=0) loadBuffer(size=4000,1) duplicateBuffer(1) duplicateBuffer(1)");
    ASSERT_EQ(a->play(), ZUtils::kSuccess);
    ASSERT_EQ(c->play(), ZUtils::kSuccess);
    EXPECT_TRUE(buffer->isPlaying());
    device->calls.clear();
    ASSERT_EQ(buffer->setLoaded(false), ZUtils::kSuccess);
    // One buffer and two copies make three releases.
    EXPECT_EQ(device->count("releaseBuffer"), 3u);
    for (auto* sound : {a.get(), b.get(), c.get()}) {
        EXPECT_EQ(sound->getState(), ZAudio::kSoundStopped);
        // The cast goes sideways, from the interface to the other base of the object, which only
        // dynamic_cast can do at this level.
        EXPECT_EQ(dynamic_cast<ZAudio::SoundImpl*>(sound)->bufferHandle(), 0u);
    }
    EXPECT_FALSE(buffer->isPlaying());
}

TEST_F(Buffers, SoundsHeldOnlyByTheUpdateListSurviveTheUnloadThatStopsThem)
{
    auto buffer = makeBuffer(true);
    {
        // These pointers end with the block while both voices are still playing. The unload then
        // stops sounds that the test no longer holds, and dropping the last reference in the
        // middle of that walk must not break it.
        auto a = soundOn(buffer.get());
        auto b = soundOn(buffer.get());
        ASSERT_EQ(a->play(), ZUtils::kSuccess);
        ASSERT_EQ(b->play(), ZUtils::kSuccess);
    }
    device->calls.clear();
    ASSERT_EQ(buffer->setLoaded(false), ZUtils::kSuccess);
    EXPECT_EQ(device->count("releaseVoice"), 2u);
    // The buffer's own handle and the one copy made for the second sound.
    EXPECT_EQ(device->count("releaseBuffer"), 2u);
    EXPECT_FALSE(buffer->isPlaying());
}

TEST_F(Buffers, BuffersOwnHandleIsReleasedWhenItsSoundLeftFirst)
{
    auto buffer = makeBuffer(false);
    auto first = soundOn(buffer.get());
    auto second = soundOn(buffer.get());
    ASSERT_EQ(buffer->setLoaded(true), ZUtils::kSuccess);
    first->setBuffer(nullptr); // held the buffer's own handle: it stays with the buffer
    EXPECT_EQ(device->count("releaseBuffer"), 0u);
    device->calls.clear();
    buffer->setLoaded(false);
    // The copy of the second sound goes first and the buffer's own handle last. Handle 1 must
    // appear once, although no sound was using it any more.
    EXPECT_EQ(device->from("releaseBuffer"), "releaseBuffer(2) releaseBuffer(1)");
}

TEST_F(Buffers, StreamedBufferUsesStreamOperationsOfTheKindItWasLoadedWith)
{
    // A stream size other than 0 makes this a streamed buffer.
    auto buffer = makeBuffer(false, 8192);
    auto a = soundOn(buffer.get());
    auto b = soundOn(buffer.get());
    ASSERT_EQ(buffer->setLoaded(true), ZUtils::kSuccess);
    EXPECT_EQ(device->from("createStreamBuffer"), "createStreamBuffer(size=8192) duplicateStreamBuffer(1)");
    // Turning streaming off while loaded does not change how the loaded handles go.
    buffer->setStreamSize(0);
    device->calls.clear();
    buffer->setLoaded(false);
    // The buffer has to remember how it was loaded. Going by the current stream size of 0 would
    // send stream handles to releaseBuffer.
    EXPECT_EQ(device->count("releaseStreamBuffer"), 2u);
    EXPECT_EQ(device->count("releaseBuffer"), 0u);
}

TEST_F(Buffers, FailedLoadReleasesTheDeviceBuffer)
{
    // createBuffer still succeeds and gives out handle 1; only the step after it fails. The load
    // must then release that handle itself and pass on the driver's own code.
    device->failures["loadBuffer"] = ZUtils::resultCode(0x88780064);
    auto buffer = makeBuffer(false);
    EXPECT_EQ(buffer->setLoaded(true), ZUtils::resultCode(0x88780064));
    EXPECT_FALSE(buffer->isLoaded());
    EXPECT_EQ(device->count("releaseBuffer(1)"), 1u);
}

TEST_F(Buffers, SoundWhoseCopyFailedNeverPlaysHandleZero)
{
    auto buffer = makeBuffer(true);
    // Takes the buffer's own handle, so the second sound needs a copy, and that copy is what fails
    // below.
    auto first = soundOn(buffer.get());
    device->failures["duplicateBuffer"] = ZUtils::kFailure;
    auto second = soundOn(buffer.get());
    device->calls.clear();
    EXPECT_EQ(second->play(), ZUtils::kFailure);
    // Checked by prefix, so no voice of any kind may be created and none of the four play
    // operations may be called. The list was cleared above, which keeps the earlier createBuffer
    // out of the count.
    EXPECT_EQ(device->count("create"), 0u);
    EXPECT_EQ(device->count("play"), 0u);
}

} // namespace ZAudioTest
