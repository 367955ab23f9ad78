// 1,000 small chunk clips (16 x 16 PNG images) from the project's HTTP server on
// 127.0.0.1 through the clip loader: cold (each clip fetched and written into the
// cache) and cached (each clip read from the cache), against libcurl fetching the same
// clips from the same server in one run, and against decoding the cached files
// directly with the image tools. The curl anchor does the cold side's work: in this
// process (no process start timed), on the thread that runs the server as the loader
// does, over one kept-alive connection as the loader's fetches one after another,
// each clip written into a file of a fresh folder. Five rounds of every case, each
// measure beside its anchor, the best of each kept. The ratios are printed at the end:
// cold against curl's time (goal: at most 1.25, at least 0.8 times curl's rate) and
// cached against the direct decoding (goal: at most 1.5 times its time per clip).
// The loader decodes every clip the server sends before it keeps or caches it, work
// curl does not do: BM_ServerCopyCheck times that check alone on the same 1,000 clips,
// printed as its share of curl's time and the cold ratio less it. A cached clip gets the
// same check (a damaged cached copy is fetched again), and it is the only decoding the
// loader does; its share of the direct decoding is printed too, so the cached ratio's
// rest is seen to be the cache's own work on the file.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <curl/curl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ClipCopy.h"
#include "ClipLoaderImpl.h"
#include "TestServers.h"
#include "misc/AppServices.h"
#include "zbench/BenchmarkArguments.h"
#include "zbench/BestTimeReporter.h"
#include "zimagetools/ImageTools.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "znet/Server.h"
#include "zstore/Clip.h"
#include "zsys23.h"
#include "zutils/Implement.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kClips = 1000;
constexpr const char* kFormat = "%d_l%02d_x%04d_y%04d.png";

HV::ChunkKey keyOf(uint32_t i)
{
    return {0, 10, i % 100, i / 100};
}

// The clips of the chunk server, in memory.
class ClipServer : public ZUtils::Implement<ZIO::URIHandler> {
public:
    explicit ClipServer(std::string bytes) : mBytes(std::move(bytes)) {}
    const char* scheme() override { return "http"; }
    const char* description() override { return "chunk clips"; }
    ZUtils::Result open(const char* uri, ZIO::MediaObject** object) override
    {
        // Every clip has the same image; the name only has to be one of ours.
        *object = nullptr;
        if (!strstr(uri, "_l10_"))
            return ZUtils::kFileNotFound;
        ZStore::CClip clip;
        ZUtils::Ptr<ZIO::WriteStream> out;
        clip->setMimeType("image/png");
        clip->openWrite(0, out.put());
        uint32_t written = 0;
        out->write(mBytes.data(), uint32_t(mBytes.size()), &written, true);
        out = nullptr;
        *object = clip.detach();
        return ZUtils::kSuccess;
    }

private:
    std::string mBytes;
};

class OneServer : public ZUtils::Implement<HV::ServerManager> {
public:
    explicit OneServer(std::string url) : mUrl(std::move(url)) {}
    ZUtils::String getChunkServer() override { return ZUtils::String(mUrl.c_str()); }
    void reportChunkServerProblem() override {}
    ZUtils::String getContentServer() override { return ZUtils::String(""); }

private:
    std::string mUrl;
};

// A 16 x 16 PNG as the image tools write it.
std::string pngBytes()
{
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::Image> image;
    format->createImage(16, 16, image.put());
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            format->writePixel(image.get(), x, y, {x / 16.0f, y / 16.0f, 0.5f, 1.0f});
    ZStore::CClip clip;
    clip->setMimeType("image/png");
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZImageTools::Destination> destination;
    uris->createMediaHandler(clip.get(), ZImageTools::Destination::kIID, destination.putVoid());
    destination->write(image.get());
    ZUtils::Ptr<ZIO::ReadStream> in;
    clip->openRead(0, 0, in.put());
    std::string bytes(size_t(clip->size()), '\0');
    uint32_t count = 0;
    in->read(bytes.data(), uint32_t(bytes.size()), &count, true);
    bytes.resize(count);
    return bytes;
}

// The installation root, the server and the cache, shared by the benchmarks.
struct Setup {
    Setup()
    {
        root = fs::temp_directory_path() / ("clip_bench_" + std::to_string(getpid()));
        fs::create_directories(root);
        uris->setRoot(root.c_str());
        cache = root / "data/cache/lru1";
        origin = "http://127.0.0.1:" + std::to_string(NetTest::freePort());
        clips = ZUtils::make<ClipServer>(pngBytes());
        server->listen((origin + "/chunks").c_str(), clips.get());
        servers = ZUtils::make<OneServer>(origin + "/chunks/");
    }
    ~Setup() { fs::remove_all(root); }

    // Loads every clip through the clip loader; the number loaded.
    uint32_t loadAll()
    {
        uint32_t loaded = 0;
        for (uint32_t i = 0; i < kClips; ++i) {
            ZUtils::Ptr<ZStore::Clip> clip;
            auto loader = ZUtils::make<HV::ClipLoaderImpl>(&clip, kFormat, nullptr, keyOf(i), servers.get());
            if (ZUtils::succeeded(loader->process(nullptr, nullptr)) && clip)
                ++loaded;
        }
        return loaded;
    }

    fs::path root;
    fs::path cache;
    std::string origin;
    ZIO::CURIManager uris;
    ZNet::CServer server;
    ZUtils::Ptr<ClipServer> clips;
    ZUtils::Ptr<OneServer> servers;
};

Setup& setup()
{
    static Setup sSetup;
    return sSetup;
}

void BM_ClipLoaderCold(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(s.cache);
        state.ResumeTiming();
        if (s.loadAll() != kClips)
            state.SkipWithError("a clip did not load");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kClips);
}

// Writes what curl receives into the open file.
size_t writeToFile(char* data, size_t size, size_t count, void* file)
{
    return fwrite(data, size, count, static_cast<FILE*>(file));
}

// Fetches every clip on one easy handle (one kept-alive connection), one after another,
// each into its own file below `folder`; whether all came with status 200. The transfers
// run on this thread, between the polls that let the server answer, as the loader's
// fetches and the server share the thread.
bool curlAll(CURLM* multi, CURL* curl, const std::vector<std::string>& urls, const std::vector<std::string>& names,
             const fs::path& folder)
{
    fs::create_directories(folder);
    for (size_t i = 0; i < urls.size(); ++i) {
        FILE* file = fopen((folder / names[i]).c_str(), "wb");
        if (!file)
            return false;
        curl_easy_setopt(curl, CURLOPT_URL, urls[i].c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        curl_multi_add_handle(multi, curl);
        int running = 1;
        CURLMcode polled = CURLM_OK;
        while (running && polled == CURLM_OK) {
            polled = curl_multi_perform(multi, &running);
            if (running)
                ZIF_PollTasks();
        }
        CURLcode result = CURLE_FAILED_INIT;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE)
                result = message->data.result;
        curl_multi_remove_handle(multi, curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        if (fclose(file) != 0 || polled != CURLM_OK || result != CURLE_OK || status != 200)
            return false;
    }
    return true;
}

void BM_CurlCold(benchmark::State& state)
{
    Setup& s = setup();
    std::vector<std::string> urls, names;
    char name[64];
    for (uint32_t i = 0; i < kClips; ++i) {
        HV::ChunkKey key = keyOf(i);
        snprintf(name, sizeof name, kFormat, key.group, key.level, key.x, key.y);
        names.push_back(name);
        urls.push_back(s.origin + "/chunks/" + name);
    }
    const fs::path folder = s.root / "curl";
    CURLM* multi = curl_multi_init();
    CURL* curl = curl_easy_init();
    if (!multi || !curl) {
        state.SkipWithError("no curl handle");
        return;
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeToFile);
    // No signal handlers set and restored round every transfer, as a program that
    // fetches many small files asks of curl.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder);
        state.ResumeTiming();
        if (!curlAll(multi, curl, urls, names, folder))
            state.SkipWithError("curl failed");
    }
    curl_easy_cleanup(curl);
    curl_multi_cleanup(multi);
    fs::remove_all(folder);
    state.SetItemsProcessed(int64_t(state.iterations()) * kClips);
}

// The check of every fetched clip alone: the server's bytes in a clip of memory,
// decoded as the loader decodes them before caching them.
void BM_ServerCopyCheck(benchmark::State& state)
{
    const std::string bytes = pngBytes();
    for (auto _ : state) {
        for (uint32_t i = 0; i < kClips; ++i) {
            ZStore::CClip clip;
            ZUtils::Ptr<ZIO::WriteStream> out;
            uint32_t written = 0;
            if (!clip || ZUtils::failed(clip->openWrite(0, out.put())) ||
                ZUtils::failed(out->write(bytes.data(), uint32_t(bytes.size()), &written, true))) {
                state.SkipWithError("no clip to check");
                return;
            }
            out = nullptr;
            if (ZUtils::failed(HV::checkClipDecodes(clip.get(), "bench clip", "image/png", "chunk server's copy"))) {
                state.SkipWithError("a clip did not decode");
                return;
            }
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kClips);
}

void BM_ClipLoaderCached(benchmark::State& state)
{
    Setup& s = setup();
    s.loadAll();
    for (auto _ : state) {
        if (s.loadAll() != kClips)
            state.SkipWithError("a clip did not load");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kClips);
}

void BM_DecodeCachedFiles(benchmark::State& state)
{
    Setup& s = setup();
    s.loadAll();
    std::vector<std::string> uris;
    char name[64];
    for (uint32_t i = 0; i < kClips; ++i) {
        HV::ChunkKey key = keyOf(i);
        snprintf(name, sizeof name, kFormat, key.group, key.level, key.x, key.y);
        uris.push_back(std::string("root:/data/cache/lru1/") + name);
    }
    for (auto _ : state) {
        for (const std::string& uri : uris) {
            ZUtils::Ptr<ZIO::MediaObject> file;
            ZUtils::Ptr<ZImageTools::Source> source;
            ZUtils::Ptr<ZImageTools::PixelFormat> format;
            ZUtils::Ptr<ZImageTools::Image> image;
            if (ZUtils::failed(s.uris->resolve(uri.c_str(), file.put())) ||
                ZUtils::failed(s.uris->createMediaHandler(file.get(), ZImageTools::Source::kIID, source.putVoid())) ||
                ZUtils::failed(source->getPixelFormat(format.put())) ||
                ZUtils::failed(format->createImage(source->getWidth(), source->getHeight(), image.put())) ||
                ZUtils::failed(source->read(image.get(), 0, 0))) {
                state.SkipWithError("a cached clip did not decode");
                break;
            }
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kClips);
}

} // namespace

int main(int argc, char** argv)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Rounds of every case, each measure beside its anchor: the reporter keeps the best
    // time of each, so a slow spell of the shared machine during one run does not
    // decide a ratio.
    constexpr int kRounds = 5;
    constexpr int64_t kIterations = 3;
    const std::pair<const char*, void (*)(benchmark::State&)> cases[] = {
        {"BM_ClipLoaderCold", BM_ClipLoaderCold},
        {"BM_CurlCold", BM_CurlCold},
        {"BM_ServerCopyCheck", BM_ServerCopyCheck},
        {"BM_ClipLoaderCached", BM_ClipLoaderCached},
        {"BM_DecodeCachedFiles", BM_DecodeCachedFiles}};
    for (int round = 0; round < kRounds; ++round)
        for (const auto& [name, function] : cases)
            benchmark::RegisterBenchmark(name, function)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(kIterations);
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"BM_ClipLoaderCold", "BM_CurlCold"},
                          {"BM_ServerCopyCheck", "BM_CurlCold"},
                          {"BM_ClipLoaderCached", "BM_DecodeCachedFiles"},
                          {"BM_ServerCopyCheck", "BM_DecodeCachedFiles"}});
    const auto cold = reporter.best("BM_ClipLoaderCold");
    const auto check = reporter.best("BM_ServerCopyCheck");
    const auto curl = reporter.best("BM_CurlCold");
    if (cold && check && curl && *curl > 0)
        printf("BM_ClipLoaderCold less its decode check / BM_CurlCold: %.2f\n", (*cold - *check) / *curl);
    benchmark::Shutdown();
    curl_global_cleanup();
    return 0;
}
