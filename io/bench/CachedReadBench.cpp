// Reading a file through the file scheme's cached read stream, against a plain
// read() loop over the same file: a 64 MiB file (argument 0), which the 8 MiB read
// cache cannot hold, and a 1 MiB file (argument 1), which stays in it between runs. The program prints, after the benchmarks, the ratio
// of each way of reading to the plain loop, all measured in the one run (with
// --benchmark_repetitions, the best repetition of each).
//
// Two references show where the time goes: a pread() loop that rotates through as
// many 64 KiB buffers as the read cache keeps by default (8 MiB, so every block is
// written into memory that has left the processor's caches, as the cache's blocks
// are), and the cached stream with the cache limited to a few blocks.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "zbench/BenchmarkArguments.h"
#include "zbench/BestTimeReporter.h"
#include "zio/Media.h"
#include "zio/ReadCache.h"
#include "zio/URIManager.h"
#include "zutils/Ptr.h"

namespace {

constexpr size_t kFileSizes[] = {64u << 20, 1u << 20};
constexpr uint32_t kChunk = 64u << 10;

std::string gFolder;
std::string gPaths[2];

void writeTestFile()
{
    char folder[] = "/tmp/zio-bench.XXXXXX";
    if (!mkdtemp(folder)) {
        perror("mkdtemp");
        exit(1);
    }
    gFolder = folder;
    std::vector<unsigned char> chunk(kChunk);
    for (size_t i = 0; i < chunk.size(); ++i)
        chunk[i] = static_cast<unsigned char>(i * 31 + 7);
    for (int f = 0; f < 2; ++f) {
        gPaths[f] = gFolder + (f ? "/small.bin" : "/big.bin");
        FILE* file = fopen(gPaths[f].c_str(), "wb");
        for (size_t written = 0; written < kFileSizes[f]; written += chunk.size())
            fwrite(chunk.data(), 1, chunk.size(), file);
        fclose(file);
    }
}

void removeTestFile()
{
    for (const std::string& path : gPaths)
        unlink(path.c_str());
    rmdir(gFolder.c_str());
}

ZUtils::Ptr<ZIO::ReadStream> openCached(int f)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    ZUtils::Ptr<ZIO::ReadStream> stream;
    if (uris && ZUtils::succeeded(uris->resolve(gPaths[f].c_str(), media.put())))
        media->openRead(0, 0, stream.put());
    return stream;
}

void BM_PlainRead(benchmark::State& state)
{
    const int f = static_cast<int>(state.range(0));
    std::vector<unsigned char> buffer(kChunk);
    for (auto _ : state) {
        int fd = open(gPaths[f].c_str(), O_RDONLY);
        size_t total = 0;
        ssize_t n;
        while ((n = read(fd, buffer.data(), buffer.size())) > 0)
            total += static_cast<size_t>(n);
        close(fd);
        if (total != kFileSizes[f])
            state.SkipWithError("short plain read");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSizes[f]));
}

void BM_PlainReadRotatingBuffers(benchmark::State& state)
{
    std::vector<std::vector<unsigned char>> buffers(ZIO::ReadCache::kDefaultLimit / kChunk,
                                                    std::vector<unsigned char>(kChunk));
    for (auto _ : state) {
        int fd = open(gPaths[0].c_str(), O_RDONLY);
        size_t total = 0;
        ssize_t n;
        for (size_t i = 0; (n = pread(fd, buffers[i % buffers.size()].data(), kChunk, off_t(total))) > 0; ++i)
            total += static_cast<size_t>(n);
        close(fd);
        if (total != kFileSizes[0])
            state.SkipWithError("short plain read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSizes[0]));
}

void BM_CachedRead(benchmark::State& state)
{
    const int f = static_cast<int>(state.range(0));
    std::vector<unsigned char> buffer(kChunk);
    for (auto _ : state) {
        ZUtils::Ptr<ZIO::ReadStream> stream = openCached(f);
        size_t total = 0;
        uint32_t count = 0;
        while (stream && ZUtils::succeeded(stream->read(buffer.data(), kChunk, &count, true)) && count)
            total += count;
        if (total != kFileSizes[f])
            state.SkipWithError("short cached read");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSizes[f]));
}

void BM_CachedAdvance(benchmark::State& state)
{
    ZIO::CReadCache cache;
    cache->setLimit(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state) {
        ZUtils::Ptr<ZIO::ReadStream> stream = openCached(0);
        size_t total = 0;
        const void* data = nullptr;
        uint32_t size = 0;
        if (!stream || ZUtils::failed(stream->advance(0, &data, &size, true)))
            break;
        while (size) {
            benchmark::DoNotOptimize(static_cast<const volatile unsigned char*>(data)[size - 1]);
            total += size;
            if (ZUtils::failed(stream->advance(size, &data, &size, true)))
                break;
        }
        if (total != kFileSizes[0])
            state.SkipWithError("short cached advance");
    }
    cache->setLimit(ZIO::ReadCache::kDefaultLimit);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSizes[0]));
}

BENCHMARK(BM_PlainRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainReadRotatingBuffers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// The cache's default limit, and a limit of four blocks.
BENCHMARK(BM_CachedAdvance)->Arg(ZIO::ReadCache::kDefaultLimit)->Arg(4 * kChunk)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    benchmark::Initialize(&argc, argv);
    writeTestFile();
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    removeTestFile();
    // Each measure against the plain loop over the same file.
    const std::string advance = "BM_CachedAdvance/";
    reporter.printRatios({{"BM_CachedRead/0", "BM_PlainRead/0"},
                          {"BM_CachedRead/1", "BM_PlainRead/1"},
                          {"BM_PlainReadRotatingBuffers", "BM_PlainRead/0"},
                          {advance + std::to_string(ZIO::ReadCache::kDefaultLimit), "BM_PlainRead/0"},
                          {advance + std::to_string(4 * kChunk), "BM_PlainRead/0"}});
    benchmark::Shutdown();
    return 0;
}
