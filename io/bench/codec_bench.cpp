// Writing and reading 100,000 small objects through the binary codec into and out of
// a memory data stream. Each benchmark reports objects per second ("objects").
#include <benchmark/benchmark.h>

#include <vector>

#include "zutils/Allocator.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zio/BinaryCodec.h"
#include "zio/MemoryStream.h"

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
        info->clsid = kCLSID;
        info->version = kVersion;
        return ZUtils::kSuccess;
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
        samples[i].attach(new (ZUtils::CAllocator::theAllocator()) Sample);
        samples[i]->id = static_cast<uint32_t>(i);
        samples[i]->x = static_cast<float>(i);
    }
    return samples;
}

// Writes every sample into the stream, as one object field each.
void writeSamples(const std::vector<ZUtils::Ptr<Sample>>& samples, ZIO::DataStream* stream)
{
    ZUtils::Ptr<ZIO::WriteStream> out;
    out.query(stream);
    ZIO::CBinaryCodec codec;
    codec->beginWrite(out.get());
    for (const ZUtils::Ptr<Sample>& sample : samples) {
        ZIO::Persistent* object = sample.get();
        codec->codeObject("sample", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0);
    }
    codec->syncLevel();
}

void BM_WriteObjects(benchmark::State& state)
{
    std::vector<ZUtils::Ptr<Sample>> samples = makeSamples();
    for (auto _ : state) {
        ZIO::CDataStream stream;
        writeSamples(samples, stream.get());
        benchmark::DoNotOptimize(stream->available());
    }
    state.counters["objects"] = benchmark::Counter(double(kObjects), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ReadObjects(benchmark::State& state)
{
    std::vector<ZUtils::Ptr<Sample>> samples = makeSamples();
    ZIO::CDataStream written;
    writeSamples(samples, written.get());
    std::vector<uint8_t> bytes(written->data(), written->data() + written->available());
    samples.clear();

    for (auto _ : state) {
        state.PauseTiming();
        ZIO::CDataStream stream;
        ZUtils::Ptr<ZIO::WriteStream> out;
        out.query(stream.get());
        uint32_t count = 0;
        out->write(bytes.data(), static_cast<uint32_t>(bytes.size()), &count, true);
        stream->close();
        ZUtils::Ptr<ZIO::ReadStream> in;
        in.query(stream.get());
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

BENCHMARK(BM_WriteObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadObjects)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
