// libFuzzer target: random bytes as an audio sample file (WAV, or the compressed
// sample class's MP3 and others), read as a sound buffer reads it: its format and
// duration, decoded 16-bit PCM output to the end, and a seek back into the middle.
// Whatever the bytes, the sample must refuse them or decode what they hold, never
// crash, read or write out of bounds, or size anything beyond its caps.
//
// Input: byte 0 picks the sample class (even: WAV, odd: compressed); the rest is the
// file.
//
// The seed corpus holds short sounds that libsndfile writes (8- and 16-bit, float and
// 24-bit WAV, and what it writes of the compressed formats); it is made by this
// program:
//   Z_FUZZ_WRITE_SEEDS=audio/samples/fuzz/corpus build-fuzz/bin/sample_file_fuzz
#include <sndfile.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <cmath>
#include <string>
#include <vector>

#include "FuzzMedia.h"
#include "FuzzStart.h"
#include "zaudio/Sample.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace {

// Writes a short tone in each format libsndfile can write here into the folder.
int writeSeeds(const std::string& folder)
{
    struct Seed {
        const char* name;
        int format;
        uint8_t sampleClass;
    };
    const Seed seeds[] = {
        {"pcm8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 0},
        {"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0},
        {"pcm24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 0},
        {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 0},
        {"adpcm.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 0},
        {"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1},
        {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1},
    };
    std::vector<float> tone(2 * 441);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * std::sin(float(i / 2) * 0.06f);
    for (const Seed& seed : seeds) {
        const std::string path = folder + "/" + seed.name;
        SF_INFO info{};
        info.samplerate = 22050;
        info.channels = 2;
        info.format = seed.format;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        if (!file) {
            fprintf(stderr, "No %s seed: %s\n", seed.name, sf_strerror(nullptr));
            continue;
        }
        sf_writef_float(file, tone.data(), sf_count_t(tone.size() / 2));
        sf_close(file);
        const char head = char(seed.sampleClass);
        FuzzStart::writeSeed(path, {&head, 1}, FuzzStart::fileBytes(path));
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return FuzzStart::initialize(writeSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ZUtils::ErrorSuppression quietFailure(ZUtils::kFailure);
    static ZUtils::ErrorSuppression quietInvalid(ZUtils::kInvalidData);
    if (size < 1)
        return 0;
    ZUtils::Ptr<ZAudio::Sample> sample(data[0] & 1 ? ZAudio::kCLSIDCompressedSample : ZAudio::kCLSIDWaveSample);
    auto media = ZUtils::make<FuzzMedia::InputMedia>(data + 1, size - 1, data[0] & 1 ? "audio/mpeg" : "audio/wav");
    if (!sample || ZUtils::failed(sample->setMediaObject(media.get())))
        return 0;
    ZUtils::Ptr<ZAudio::Format> stored;
    uint32_t channels = 0;
    if (ZUtils::failed(sample->getFormat(stored.put())) || !stored || ZUtils::failed(stored->getChannels(&channels)))
        return 0;
    const float duration = sample->getDuration();
    sample->getDataSize();
    ZAudio::CFormat pcm;
    ZUtils::Ptr<ZAudio::Format> actual;
    if (!pcm || ZUtils::failed(pcm->setCodec(ZAudio::kCodecPcm)) || ZUtils::failed(pcm->setBitsPerSample(16)) ||
        ZUtils::failed(pcm->setChannels(channels)) || ZUtils::failed(sample->setOutputFormat(pcm.get(), actual.put())))
        return 0;
    sample->getOutputSize();
    // The decoded output in blocks of an odd size, so that frames straddle them.
    uint8_t block[4093];
    for (int pass = 0; pass < 2; ++pass) {
        uint32_t read = 0;
        uint32_t total = 0;
        while (sample->hasMoreData() && total < (64u << 20) &&
               ZUtils::succeeded(sample->read(block, sizeof block, &read)) && read > 0)
            total += read;
        if (pass == 0 && ZUtils::failed(sample->seek(duration / 2)))
            break;
    }
    return 0;
}
