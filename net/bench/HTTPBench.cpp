// Downloads through the http scheme against curl, both from the same nginx on
// 127.0.0.1 in the same run: one 100 MB file, and 1,000 small GETs on one kept-alive
// connection. After the benchmarks the program prints the throughput of the http
// scheme as a share of curl's.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../tests/TestServers.h"
#include "zbench/BenchmarkArguments.h"
#include "zio/Media.h"
#include "zio/URIManager.h"
#include "zutils/Ptr.h"

extern char** environ;

namespace {

// 100 * 2^20 = 104,857,600 bytes, a whole number of the 1 MiB chunks main() writes, so the file
// has exactly this size.
constexpr size_t kBigSize = 100u << 20;
constexpr int kSmallGets = 1000;

std::string gFolder;
NetTest::Nginx* gServer = nullptr;
// Shortest time in seconds by label. main() looks the labels up by the same strings, so a label
// changed in one place only makes its line of the summary disappear.
std::map<std::string, double> gBest;

// Keeps the minimum, because other load on the machine can only lengthen a run. The benchmark
// library may call a function several times while it looks for an iteration count, and those runs
// are recorded too.
void record(const std::string& name, double seconds)
{
    auto found = gBest.find(name);
    if (found == gBest.end() || seconds < found->second)
        gBest[name] = seconds;
}

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs curl to its end and is true only for exit code 0. Starting the process is part of what the
// callers time.
bool runCurl(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    // The pointers refer to the caller's strings, which outlive the spawn; the cast is needed
    // because posix_spawn takes non-const pointers.
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, "/usr/bin/curl", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Returns the bytes received, 0 when opening fails. A read error just ends the loop, so callers
// detect it by comparing the total with the expected size.
uint64_t readWhole(ZIO::MediaObject* media)
{
    ZUtils::Ptr<ZIO::ReadStream> stream;
    if (ZUtils::failed(media->openRead(0, 0, stream.put())))
        return 0;
    // Static to keep 256 KiB off the stack; all calls share it, so two must not run at once.
    static char buffer[256 << 10];
    uint64_t total = 0;
    uint32_t count = 0;
    while (ZUtils::succeeded(stream->read(buffer, sizeof buffer, &count, true)) && count)
        total += count;
    return total;
}

void BM_SchemeBigFile(benchmark::State& state)
{
    ZIO::CURIManager uris;
    for (auto _ : state) {
        // Timed here as well as by the library, because record() needs the single fastest download
        // rather than an average. Resolving the address is included.
        double start = now();
        ZUtils::Ptr<ZIO::MediaObject> media;
        uris->resolve(gServer->url("/big.bin").c_str(), media.put());
        if (readWhole(media.get()) != kBigSize)
            state.SkipWithError("short download");
        record("big scheme", now() - start);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBigSize));
}

void BM_CurlBigFile(benchmark::State& state)
{
    for (auto _ : state) {
        double start = now();
        // With -f an HTTP error makes curl fail, so an error page is not timed as a download.
        if (!runCurl({"curl", "-s", "-f", "-o", "/dev/null", gServer->url("/big.bin")}))
            state.SkipWithError("curl failed");
        record("big curl", now() - start);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBigSize));
}

void BM_SchemeSmallGets(benchmark::State& state)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    uris->resolve(gServer->url("/small.bin").c_str(), media.put());
    // Resolving and this call come before the loop, which keeps their cost out of the measured
    // times.
    media->exists();
    for (auto _ : state) {
        double start = now();
        for (int i = 0; i < kSmallGets; ++i)
            if (readWhole(media.get()) != 100)
                state.SkipWithError("short answer");
        record("small scheme", now() - start);
    }
}

void BM_CurlSmallGets(benchmark::State& state)
{
    std::string config = gFolder + "/curl.conf";
    {
        // One curl process reads all the addresses from this file and can therefore reuse its
        // connection. Each url needs its own output line, and the block closes the file so that it
        // is complete before curl reads it.
        std::ofstream out(config);
        for (int i = 0; i < kSmallGets; ++i)
            out << "url = \"" << gServer->url("/small.bin") << "\"\noutput = \"/dev/null\"\n";
    }
    for (auto _ : state) {
        double start = now();
        if (!runCurl({"curl", "-s", "-f", "-K", config}))
            state.SkipWithError("curl failed");
        record("small curl", now() - start);
    }
}

// Real time is used because much of the work is waiting, or for curl happens in another process,
// which this thread's processor time would miss.
BENCHMARK(BM_SchemeBigFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CurlBigFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SchemeSmallGets)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CurlSmallGets)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    // A result of 0 or more is the exit code to end with; a negative one means carry on.
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char folder[] = "/tmp/znet-bench.XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    gFolder = folder;
    gServer = new NetTest::Nginx(gFolder);
    if (!gServer->started()) {
        fprintf(stderr, "nginx did not start\n");
        return 1;
    }
    {
        std::ofstream big(gServer->root() + "/big.bin", std::ios::binary);
        std::string chunk(1 << 20, '\0');
        for (size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = static_cast<char>(i * 31 + 7);
        for (size_t written = 0; written < kBigSize; written += chunk.size())
            big << chunk;
        // The temporary stream closes at the end of the statement; the 100 bytes are the size
        // BM_SchemeSmallGets expects.
        std::ofstream(gServer->root() + "/small.bin") << std::string(100, 's');
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A filter can leave a benchmark out, and operator[] would then insert a 0 and spoil the
    // quotient. Both sides move the same bytes, so throughputs compare as inverse times: 0.20 s
    // for curl against 0.25 s for the scheme prints 0.80.
    if (gBest.count("big scheme") && gBest.count("big curl"))
        printf("100 MB download, http scheme throughput / curl's: %.2f\n", gBest["big curl"] / gBest["big scheme"]);
    if (gBest.count("small scheme") && gBest.count("small curl"))
        printf("1,000 small GETs, http scheme rate / curl's: %.2f\n", gBest["small curl"] / gBest["small scheme"]);
    // The server goes before the folder it works in is removed.
    delete gServer;
    std::string remove = "rm -rf '" + gFolder + "'";
    return system(remove.c_str()) == 0 ? 0 : 1;
}
