// Samples read through libsndfile: stored PCM described as stored, other encodings
// decoded, hostile files refused without harm.
#include <math.h>
#include <sndfile.h>
#include <string.h>

#include <fstream>
#include <type_traits>

#include "SndfileSample.h"
#include "zaudio/Buffer.h"
#include "zio/URIManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace ZAudioTest {

namespace {

// Builds a 16-bit PCM WAV with a 44-byte header; 1000 stereo frames give 4000 data bytes and a
// 4044-byte file. A non-zero claimedDataSize alters only the size in the data chunk, while the
// RIFF size and the samples stay true.
std::vector<uint8_t> wavBytes(uint32_t rate, uint16_t channels, uint32_t frames, uint32_t claimedDataSize = 0)
{
    std::vector<uint8_t> out;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    uint32_t dataSize = frames * channels * 2;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(36 + dataSize);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);
    put16(channels);
    put32(rate);
    put32(rate * channels * 2);
    put16(uint16_t(channels * 2));
    put16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(claimedDataSize ? claimedDataSize : dataSize);
    // i counts samples, not frames, so the channels of a stereo file take successive points of the
    // sine. The step through int16_t is needed because converting a negative double straight to an
    // unsigned type is undefined.
    for (uint32_t i = 0; i < frames * channels; ++i)
        put16(uint16_t(int16_t(10000 * sin(i * 0.05))));
    return out;
}

// Gives each test its own folder and URI manager, so samples read real files through the media
// layer.
class Samples : public ::testing::Test {
protected:
    // Writing the same name again replaces the file, which the damage loops rely on. A failed
    // resolve is recorded without stopping the test.
    ZUtils::Ptr<ZIO::MediaObject> media(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::string path = folder / name;
        ZTest::writeFile(path, std::vector<unsigned char>(bytes.begin(), bytes.end()));
        ZUtils::Ptr<ZIO::MediaObject> object;
        EXPECT_EQ(uris->resolve(path.c_str(), object.put()), ZUtils::kSuccess);
        return object;
    }

    // A mono file of the libsndfile format `format` at `rate` with the frames given,
    // written by libsndfile itself; null when this libsndfile cannot write the format.
    template <class T>
    ZUtils::Ptr<ZIO::MediaObject> soundFile(const std::string& name, int rate, int format, const std::vector<T>& frames)
    {
        std::string path = folder / name;
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = 1;
        info.format = format;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        if (!file)
            return nullptr;
        // The branch is chosen at compile time, since each libsndfile call accepts only its own
        // sample type.
        if constexpr (std::is_same_v<T, float>)
            sf_writef_float(file, frames.data(), static_cast<sf_count_t>(frames.size()));
        else
            sf_writef_short(file, frames.data(), static_cast<sf_count_t>(frames.size()));
        // Must come before the file is resolved: closing flushes the data and completes the
        // header.
        sf_close(file);
        ZUtils::Ptr<ZIO::MediaObject> object;
        EXPECT_EQ(uris->resolve(path.c_str(), object.put()), ZUtils::kSuccess);
        return object;
    }

    // Reads one field of the stored format through a getter pointer. The getter's result is not
    // checked; the odd starting value makes an equality check fail if nothing was written.
    uint32_t field(ZAudio::Sample* sample, ZUtils::Result (ZAudio::Format::*getter)(uint32_t*))
    {
        ZUtils::Ptr<ZAudio::Format> format;
        EXPECT_EQ(sample->getFormat(format.put()), ZUtils::kSuccess);
        uint32_t value = 0xDEAD;
        ((*format).*getter)(&value);
        return value;
    }

    ZTest::TempFolder folder;
    ZIO::CURIManager uris;
};

} // namespace

// The data start at 44: 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header.
TEST_F(Samples, StoredPcmIsDescribedWhereItLies)
{
    auto sample = ZUtils::make<ZAudio::SndfileSample>();
    ASSERT_EQ(sample->setMediaObject(media("a.wav", wavBytes(22050, 2, 1000)).get()), ZUtils::kSuccess);
    EXPECT_EQ(field(sample.get(), &ZAudio::Format::getCodec), ZAudio::kCodecPcm);
    EXPECT_EQ(field(sample.get(), &ZAudio::Format::getChannels), 2u);
    EXPECT_EQ(field(sample.get(), &ZAudio::Format::getBlockAlign), 4u);
    EXPECT_EQ(field(sample.get(), &ZAudio::Format::getBitRate), 22050u * 32);
    EXPECT_EQ(field(sample.get(), &ZAudio::Format::getDataOffset), 44u);
    // getDataSize is an end position in the file, not a length, hence the offset plus 1000 frames
    // of 4 bytes.
    EXPECT_EQ(sample->getDataSize(), 44u + 4000u);
    EXPECT_NEAR(sample->getDuration(), 1000.0f / 22050.0f, 1e-6f);
}

TEST_F(Samples, DataSizeClaimedBeyondTheFileIsCut)
{
    auto sample = ZUtils::make<ZAudio::SndfileSample>();
    auto object = media("long.wav", wavBytes(8000, 1, 100, 0xFFFFFFF0u));
    // libsndfile may refuse such a file, and that is accepted too. If it opens, the end must be
    // that of the real 244 bytes.
    if (ZUtils::succeeded(sample->setMediaObject(object.get()))) {
        EXPECT_EQ(sample->getDataSize(), 44u + 200u);
    }
}

TEST_F(Samples, FloatDataAreDecodedToPcm)
{
    std::vector<float> values(1600);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = 0.5f * static_cast<float>(sin(i * 0.1));
    auto object = soundFile("float.wav", 16000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, values);
    ASSERT_TRUE(object);

    auto sample = ZUtils::make<ZAudio::SndfileSample>();
    ASSERT_EQ(sample->setMediaObject(object.get()), ZUtils::kSuccess);
    // Float data are not stored PCM, so makeFormat reports codec 0 here.
    EXPECT_NE(field(sample.get(), &ZAudio::Format::getCodec), ZAudio::kCodecPcm);
    ZAudio::CFormat pcm;
    pcm->setCodec(ZAudio::kCodecPcm);
    ZUtils::Ptr<ZAudio::Format> actual;
    ASSERT_EQ(sample->setOutputFormat(pcm.get(), actual.put()), ZUtils::kSuccess);
    uint32_t bits = 0;
    actual->getBitsPerSample(&bits);
    EXPECT_EQ(bits, 16u);
    // 1600 mono frames of 2 bytes.
    ASSERT_EQ(sample->getOutputSize(), 3200u);
    std::vector<int16_t> decoded(1600);
    uint32_t total = 0;
    while (sample->hasMoreData()) {
        uint32_t read = 0;
        // The space left shrinks with the total, so the reads cannot run past the 3200-byte
        // buffer.
        ASSERT_EQ(sample->read(reinterpret_cast<uint8_t*>(decoded.data()) + total, 3200 - total, &read),
                  ZUtils::kSuccess);
        // Keeps a sample that delivers nothing from hanging the test; the total checked below then
        // shows the shortfall.
        if (read == 0)
            break;
        total += read;
    }
    EXPECT_EQ(total, 3200u);
    // Frame 10 lies at phase 1.0, so about 13786 is expected.
    EXPECT_NEAR(decoded[10], 0.5 * sin(1.0) * 32767, 40);
    // 0.05 s at 16000 Hz is frame 800, even though the loop above read to the end.
    ASSERT_EQ(sample->seek(0.05f), ZUtils::kSuccess);
    uint32_t read = 0;
    int16_t first = 0;
    sample->read(&first, 2, &read);
    // About -16283 is expected. The neighbouring frames differ from it by roughly 100 or more, so
    // a tolerance of 40 still catches a seek that is one frame off.
    EXPECT_NEAR(first, 0.5 * sin(800 * 0.1) * 32767, 40);
}

TEST_F(Samples, Mp3IsDecoded)
{
    std::vector<short> values(44100);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<short>(12000 * sin(i * 0.06));
    auto object = soundFile("tone.mp3", 44100, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, values);
    // Writing MP3 depends on how libsndfile was built, so its absence skips the test instead of
    // failing it.
    if (!object)
        GTEST_SKIP() << "this libsndfile writes no MP3";
    EXPECT_STREQ(object->mimeType(), "audio/x-mp3");
    auto sample = ZUtils::make<ZAudio::SndfileSample>();
    ASSERT_EQ(sample->setMediaObject(object.get()), ZUtils::kSuccess);
    // The tolerance is wide because MP3 stores fixed-size blocks and encoders pad the signal.
    EXPECT_NEAR(sample->getDuration(), 1.0f, 0.1f);
    // 0 means unknown: there are no PCM data in the media to point at.
    EXPECT_EQ(sample->getDataSize(), 0u);
}

// Refusal and a bounded read both pass; what counts is that reported positions and sizes stay
// within the data.
TEST_F(Samples, TruncatedAndDamagedFilesAreRefusedOrReadSafely)
{
    std::vector<uint8_t> good = wavBytes(11025, 1, 300);
    // Tries each length from 0 to 64, covering cuts anywhere in the header, then steps by 97
    // through the 644-byte file. At 161 bytes the data hold 117 bytes, an odd number, so the end
    // must drop back to 160.
    for (size_t length = 0; length <= good.size(); length += (length < 64 ? 1 : 97)) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(length));
        auto sample = ZUtils::make<ZAudio::SndfileSample>();
        if (ZUtils::failed(sample->setMediaObject(media("cut.wav", cut).get())))
            continue;
        EXPECT_LE(sample->getDataSize(), length);
        std::vector<uint8_t> out(4096);
        uint32_t read = 0;
        sample->read(out.data(), static_cast<uint32_t>(out.size()), &read);
        EXPECT_LE(read, out.size());
    }
    // Every header byte set to 0xFF in turn.
    for (size_t at = 0; at < 44; ++at) {
        // A fresh copy for each round, so only one byte is wrong at a time.
        std::vector<uint8_t> damaged = good;
        damaged[at] = 0xFF;
        auto sample = ZUtils::make<ZAudio::SndfileSample>();
        if (ZUtils::succeeded(sample->setMediaObject(media("damaged.wav", damaged).get()))) {
            // With offset 43 damaged, for example, the data chunk claims 0xFF000258 bytes instead
            // of 600, and an accepted file must still end within its 644 bytes.
            EXPECT_LE(sample->getDataSize(), damaged.size());
            EXPECT_LE(sample->getOutputSize(), 0xFFFFFFFFu);
        }
    }
}

// Goes through the buffer class rather than the sample: a hundred equal bytes hold no RIFF header,
// so setMedia has to pass the refusal on.
TEST_F(Samples, BufferOfAFileThatIsNoSampleSaysSo)
{
    ZAudio::CBuffer buffer;
    ASSERT_TRUE(buffer);
    // Must exist before setMedia so that it catches the message, which is expected exactly once.
    ZTest::LogRecorder log;
    EXPECT_EQ(buffer->setMedia(media("noise.wav", std::vector<uint8_t>(100, 0x42)).get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("The media is not a valid audio sample"), 1u);
}

} // namespace ZAudioTest
