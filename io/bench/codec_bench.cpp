// The binary codec against its anchors, measured in one run; the program prints each
// ratio after the benchmarks:
// - 100,000 small objects written and read through the codec and a memory data
//   stream, against a writer and a reader made by hand for their class that write and
//   read the same bytes (chunk framing, class id, version and fields) in a byte
//   buffer reused from run to run (the reader makes the objects it reads);
// - a float array of 1 MiB written and read through the codec, against memcpy; and
//   written into a fresh memory stream, against the same bytes copied into a fresh
//   stream in one write (both pay for the stream's buffer).
#include <benchmark/benchmark.h>

#include <string.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "zbench/BestTimeReporter.h"

#include "zio/BinaryCodec.h"
#include "zio/BinaryFormat.h"
#include "zio/MemoryStream.h"
#include "zio/StoredVersion.h"
#include "zutils/Allocator.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace {

constexpr int kObjects = 100000;

// A small stored class: a version check, an identifier, a position and a flag.
class Sample : public ZUtils::Implement<ZIO::Persistent> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{3E5D7C1B-2A49-4F86-B0C3-6D8E9F0A1B2C}");
    static constexpr uint32_t kVersion = 1;

    uint32_t id = 0;
    float x = 0, y = 0, z = 0;
    bool visible = true;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override
    {
        if (version != kVersion)
            return ZUtils::kFailure;
        ZUtils::Result result = codec->codeUInt32("id", &id);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("x", &x);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("y", &y);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("z", &z);
        if (ZUtils::succeeded(result))
            result = codec->codeBool("visible", &visible);
        return result;
    }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }
};

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<Sample>> sSample(Sample::kCLSID, "Bench::CSample",
                                                                                      "A small stored object");

std::vector<ZUtils::Ptr<Sample>> makeSamples()
{
    std::vector<ZUtils::Ptr<Sample>> samples(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        samples[i] = ZUtils::make<Sample>();
        samples[i]->id = static_cast<uint32_t>(i);
        samples[i]->x = static_cast<float>(i);
    }
    return samples;
}

// Reads the stream empty, so that the next run writes into the buffer from its start
// (the stream grows no further once it holds one run).
void drain(ZIO::DataStream* stream, ZIO::ReadStream* in, std::vector<uint8_t>& scratch)
{
    while (stream->available()) {
        uint32_t count = 0;
        in->read(scratch.data(), uint32_t(scratch.size()), &count, false);
    }
}

// Each run hands the write face of one memory stream to `write`. The stream is emptied
// between runs, so that its buffer is reused as the anchors' buffers are.
template <class Write>
void writeIntoOneStream(benchmark::State& state, Write write)
{
    ZIO::CDataStream stream;
    ZUtils::Ptr<ZIO::WriteStream> out;
    out.query(stream.get());
    ZUtils::Ptr<ZIO::ReadStream> in;
    in.query(stream.get());
    std::vector<uint8_t> scratch(1u << 20);
    for (auto _ : state) {
        state.PauseTiming();
        drain(stream.get(), in.get(), scratch);
        state.ResumeTiming();
        write(out.get());
        benchmark::DoNotOptimize(stream->available());
    }
}

// A new memory stream that holds the bytes, closed, seen through its read face.
ZUtils::Ptr<ZIO::ReadStream> streamOf(const std::vector<uint8_t>& bytes)
{
    ZIO::CDataStream stream;
    ZUtils::Ptr<ZIO::WriteStream> out;
    out.query(stream.get());
    uint32_t count = 0;
    out->write(bytes.data(), static_cast<uint32_t>(bytes.size()), &count, true);
    stream->close();
    ZUtils::Ptr<ZIO::ReadStream> in;
    in.query(stream.get());
    return in;
}

// Writes every sample into the stream, as one object field each.
void writeSamples(const std::vector<ZUtils::Ptr<Sample>>& samples, ZIO::WriteStream* out)
{
    ZIO::CBinaryCodec codec;
    codec->beginWrite(out);
    for (const ZUtils::Ptr<Sample>& sample : samples) {
        ZIO::Persistent* object = sample.get();
        codec->codeObject("sample", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0);
    }
    codec->syncLevel();
}

// The bytes that `write` puts into the write face of a new memory stream.
template <class Write>
std::vector<uint8_t> bytesWrittenBy(Write write)
{
    ZIO::CDataStream written;
    ZUtils::Ptr<ZIO::WriteStream> out;
    out.query(written.get());
    write(out.get());
    return std::vector<uint8_t>(written->data(), written->data() + written->available());
}

// The codec's bytes for the samples.
std::vector<uint8_t> codecBytes(const std::vector<ZUtils::Ptr<Sample>>& samples)
{
    return bytesWrittenBy([&](ZIO::WriteStream* out) { writeSamples(samples, out); });
}

void BM_WriteObjects(benchmark::State& state)
{
    std::vector<ZUtils::Ptr<Sample>> samples = makeSamples();
    writeIntoOneStream(state, [&](ZIO::WriteStream* out) { writeSamples(samples, out); });
    state.counters["objects"] = benchmark::Counter(double(kObjects), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ReadObjects(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = codecBytes(makeSamples());
    for (auto _ : state) {
        state.PauseTiming();
        ZUtils::Ptr<ZIO::ReadStream> in = streamOf(bytes);
        std::vector<ZUtils::Ptr<ZIO::Persistent>> read(kObjects);
        state.ResumeTiming();

        ZIO::CBinaryCodec codec;
        codec->beginRead(in.get());
        for (ZUtils::Ptr<ZIO::Persistent>& object : read)
            codec->codeObject("sample", nullptr, ZIO::Persistent::kIID, object.putVoid(), 0);
        codec->syncLevel();

        state.PauseTiming();
        read.clear();
        state.ResumeTiming();
    }
    state.counters["objects"] = benchmark::Counter(double(kObjects), benchmark::Counter::kIsIterationInvariantRate);
}

// The anchors write and read the stored form of the codec byte for byte, as a writer
// and reader made by hand for this one class would: the stream's magic, then per
// object a level-0 chunk with the object flag and its stream id and a closed level-1
// chunk with the class id, the version and the fields, then the empty chunk of the
// closing sync.
constexpr uint32_t kRecordSize = 64;
constexpr uint32_t kEndSize = 8;
// Offsets in a record: the level-0 chunk, then the level-1 chunk from 16 on.
constexpr uint32_t kFlagAt = 4, kStreamIdAt = 8, kFieldsChunkAt = 16, kClassAt = 20, kVersionAt = 36, kIdAt = 40,
                   kXAt = 44, kYAt = 48, kZAt = 52, kVisibleAt = 56;
constexpr uint32_t kIdChunk = ZIO::BinaryFormat::makeHeader(8, 0, false);
constexpr uint32_t kFieldsChunk = ZIO::BinaryFormat::makeHeader(37, 1, true);

void storeFloat(uint8_t* at, float value)
{
    ZIO::BinaryFormat::storeLittleEndian<uint32_t>(at, std::bit_cast<uint32_t>(value));
}

float loadFloat(const uint8_t* at)
{
    return std::bit_cast<float>(ZIO::BinaryFormat::loadLittleEndian<uint32_t>(at));
}

void handWriteSample(const Sample& sample, uint32_t streamId, uint8_t* at)
{
    using namespace ZIO::BinaryFormat;
    memset(at, 0, kRecordSize);
    storeLittleEndian<uint32_t>(at, kIdChunk);
    at[kFlagAt] = kObjectInFull;
    storeLittleEndian<uint32_t>(at + kStreamIdAt, streamId);
    storeLittleEndian<uint32_t>(at + kFieldsChunkAt, kFieldsChunk);
    storeLittleEndian<uint32_t>(at + kClassAt, Sample::kCLSID.data1);
    storeLittleEndian<uint16_t>(at + kClassAt + 4, Sample::kCLSID.data2);
    storeLittleEndian<uint16_t>(at + kClassAt + 6, Sample::kCLSID.data3);
    memcpy(at + kClassAt + 8, Sample::kCLSID.data4, 8);
    storeLittleEndian<uint32_t>(at + kVersionAt, Sample::kVersion);
    storeLittleEndian<uint32_t>(at + kIdAt, sample.id);
    storeFloat(at + kXAt, sample.x);
    storeFloat(at + kYAt, sample.y);
    storeFloat(at + kZAt, sample.z);
    at[kVisibleAt] = sample.visible;
}

// Reads a record written under `streamId` into a new sample; null when the record is
// not one.
ZUtils::Ptr<Sample> handReadSample(const uint8_t* at, uint32_t streamId)
{
    using namespace ZIO::BinaryFormat;
    ZUtils::UUID clsid;
    clsid.data1 = loadLittleEndian<uint32_t>(at + kClassAt);
    clsid.data2 = loadLittleEndian<uint16_t>(at + kClassAt + 4);
    clsid.data3 = loadLittleEndian<uint16_t>(at + kClassAt + 6);
    memcpy(clsid.data4, at + kClassAt + 8, 8);
    if (loadLittleEndian<uint32_t>(at) != kIdChunk || at[kFlagAt] != kObjectInFull ||
        loadLittleEndian<uint32_t>(at + kStreamIdAt) != streamId ||
        loadLittleEndian<uint32_t>(at + kFieldsChunkAt) != kFieldsChunk || clsid != Sample::kCLSID ||
        loadLittleEndian<uint32_t>(at + kVersionAt) != Sample::kVersion)
        return nullptr;
    ZUtils::Ptr<Sample> sample = ZUtils::make<Sample>();
    sample->id = loadLittleEndian<uint32_t>(at + kIdAt);
    sample->x = loadFloat(at + kXAt);
    sample->y = loadFloat(at + kYAt);
    sample->z = loadFloat(at + kZAt);
    sample->visible = at[kVisibleAt] != 0;
    return sample;
}

// The anchor of writing: the records into a byte buffer reused from run to run.
void BM_HandWriteObjects(benchmark::State& state)
{
    std::vector<ZUtils::Ptr<Sample>> samples = makeSamples();
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        bytes.resize(ZIO::BinaryFormat::kMagicSize + size_t(kObjects) * kRecordSize + kEndSize);
        uint8_t* at = bytes.data();
        memcpy(at, ZIO::BinaryFormat::kMagic, ZIO::BinaryFormat::kMagicSize);
        at += ZIO::BinaryFormat::kMagicSize;
        uint32_t streamId = 0;
        for (const ZUtils::Ptr<Sample>& sample : samples) {
            handWriteSample(*sample, ++streamId, at);
            at += kRecordSize;
        }
        memset(at, 0, kEndSize);
        benchmark::DoNotOptimize(bytes.data());
    }
    if (bytes != codecBytes(samples))
        state.SkipWithError("the hand-written bytes differ from the codec's");
    state.counters["objects"] = benchmark::Counter(double(kObjects), benchmark::Counter::kIsIterationInvariantRate);
}

// The anchor of reading: a new object per record of the codec's bytes.
void BM_HandReadObjects(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = codecBytes(makeSamples());
    bool wellFormed = bytes.size() == ZIO::BinaryFormat::kMagicSize + size_t(kObjects) * kRecordSize + kEndSize;
    for (auto _ : state) {
        std::vector<ZUtils::Ptr<Sample>> read(kObjects);
        wellFormed = wellFormed && memcmp(bytes.data(), ZIO::BinaryFormat::kMagic, ZIO::BinaryFormat::kMagicSize) == 0;
        const uint8_t* at = bytes.data() + ZIO::BinaryFormat::kMagicSize;
        uint32_t streamId = 0;
        for (ZUtils::Ptr<Sample>& sample : read) {
            sample = handReadSample(at, ++streamId);
            wellFormed = wellFormed && sample;
            at += kRecordSize;
        }
        wellFormed = wellFormed && ZIO::BinaryFormat::loadLittleEndian<uint64_t>(at) == 0;
        benchmark::DoNotOptimize(read.data());
        state.PauseTiming();
        wellFormed = wellFormed && read.back()->id == kObjects - 1;
        read.clear();
        state.ResumeTiming();
    }
    if (!wellFormed)
        state.SkipWithError("the codec's bytes were not read back");
    state.counters["objects"] = benchmark::Counter(double(kObjects), benchmark::Counter::kIsIterationInvariantRate);
}

constexpr uint32_t kFloats = (1u << 20) / sizeof(float);

std::vector<float> makeFloats()
{
    std::vector<float> values(kFloats);
    for (uint32_t i = 0; i < kFloats; ++i)
        values[i] = static_cast<float>(i) * 0.5f;
    return values;
}

// The floats as one array field of a new binary codec's stream.
void writeFloats(ZIO::WriteStream* out, std::vector<float>& values)
{
    ZIO::CBinaryCodec codec;
    codec->beginWrite(out);
    codec->codeFloatArray("values", kFloats, values.data());
    codec->syncLevel();
}

void BM_FloatArrayMemcpy(benchmark::State& state)
{
    std::vector<float> values = makeFloats();
    std::vector<float> copy(kFloats);
    for (auto _ : state) {
        memcpy(copy.data(), values.data(), kFloats * sizeof(float));
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kFloats * sizeof(float));
}

// Into a memory stream whose buffer is already large enough (emptied between runs).
void BM_FloatArrayWrite(benchmark::State& state)
{
    std::vector<float> values = makeFloats();
    writeIntoOneStream(state, [&](ZIO::WriteStream* out) { writeFloats(out, values); });
    state.SetBytesProcessed(int64_t(state.iterations()) * kFloats * sizeof(float));
}

void BM_FloatArrayRead(benchmark::State& state)
{
    std::vector<float> values = makeFloats();
    const std::vector<uint8_t> bytes = bytesWrittenBy([&](ZIO::WriteStream* out) { writeFloats(out, values); });
    std::vector<float> read(kFloats);
    for (auto _ : state) {
        state.PauseTiming();
        ZUtils::Ptr<ZIO::ReadStream> in = streamOf(bytes);
        state.ResumeTiming();
        ZIO::CBinaryCodec codec;
        codec->beginRead(in.get());
        codec->codeFloatArray("values", kFloats, read.data());
        benchmark::DoNotOptimize(read.data());
    }
    if (read != values)
        state.SkipWithError("the floats read differ");
    state.SetBytesProcessed(int64_t(state.iterations()) * kFloats * sizeof(float));
}

// Each run hands the floats and a new memory stream's write face to `write`.
template <class Write>
void writeIntoFreshStreams(benchmark::State& state, Write write)
{
    std::vector<float> values = makeFloats();
    for (auto _ : state) {
        ZIO::CDataStream stream;
        ZUtils::Ptr<ZIO::WriteStream> out;
        out.query(stream.get());
        write(out.get(), values);
        benchmark::DoNotOptimize(stream->data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kFloats * sizeof(float));
}

// The floats into a new memory stream each time.
void BM_FloatArrayWriteFresh(benchmark::State& state)
{
    writeIntoFreshStreams(state, writeFloats);
}

// The anchor: the same bytes copied into a new memory stream in one write.
void BM_FloatArrayMemcpyFresh(benchmark::State& state)
{
    writeIntoFreshStreams(state, [](ZIO::WriteStream* out, std::vector<float>& values) {
        uint32_t written = 0;
        out->write(values.data(), kFloats * sizeof(float), &written, true);
    });
}

BENCHMARK(BM_HandWriteObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandReadObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatArrayMemcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloatArrayWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloatArrayRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloatArrayMemcpyFresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloatArrayWriteFresh)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv,
                         {{"BM_WriteObjects", "BM_HandWriteObjects"},
                          {"BM_ReadObjects", "BM_HandReadObjects"},
                          {"BM_FloatArrayWrite", "BM_FloatArrayMemcpy"},
                          {"BM_FloatArrayRead", "BM_FloatArrayMemcpy"},
                          {"BM_FloatArrayWriteFresh", "BM_FloatArrayMemcpyFresh"},
                          {"BM_FloatArrayWriteFresh", "BM_FloatArrayMemcpy"}});
}
