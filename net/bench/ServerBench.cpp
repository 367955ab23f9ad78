// The project's HTTP server against nginx, both serving the same small file (named as
// a chunk clip is, a PNG) from the same folder on 127.0.0.1 with kept-alive connections,
// loaded by wrk with 1, 100 and 1,000 connections for two seconds each. Our server runs on
// this program's cooperative thread (wrk runs beside it while the thread polls); nginx
// runs one worker process, set up for static files (sendfile, open file cache), and
// neither server logs accesses. Both servers share the first processor this program may
// use and wrk gets the next two (choose them with taskset), so the load generator never
// takes a server's processor.
// After the benchmarks the program prints each of our rates as a share of nginx's.
#include <benchmark/benchmark.h>

#include <sched.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../tests/Peers.h"
#include "../tests/TestServers.h"
#include "http/FolderHandler.h"
#include "znet/Server.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMostConnections = 1000;
constexpr const char* kSeconds = "2s";

fs::path gFolder;
std::map<std::string, double> gRates;
// The processors wrk runs on, as taskset's list.
std::string gGeneratorCores;

// Keeps this thread (and so our server and the nginx it starts) on the first processor
// it may use and leaves the next two to wrk; false with fewer than three.
bool pinServersAndGenerator()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return false;
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE && cpus.size() < 3; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            cpus.push_back(cpu);
    if (cpus.size() < 3)
        return false;
    cpu_set_t server;
    CPU_ZERO(&server);
    CPU_SET(cpus[0], &server);
    gGeneratorCores = std::to_string(cpus[1]) + "," + std::to_string(cpus[2]);
    return sched_setaffinity(0, sizeof server, &server) == 0;
}

// Requests per second that wrk reports for the URL, 0 when it failed.
double loadWith(const std::string& url, int connections)
{
    const std::string threads = connections > 1 ? "2" : "1";
    NetTest::ProgramRun run = NetTest::runProgram({"/usr/bin/taskset", "-c", gGeneratorCores, "/usr/bin/wrk", "-t",
                                                   threads, "-c", std::to_string(connections), "-d", kSeconds, url},
                                                  60.0);
    const size_t at = run.output.find("Requests/sec:");
    if (run.status != 0 || at == std::string::npos) {
        fprintf(stderr, "wrk failed:\n%s\n", run.output.c_str());
        return 0.0;
    }
    return strtod(run.output.c_str() + at + 13, nullptr);
}

void report(benchmark::State& state, const std::string& name, double rate)
{
    if (rate <= 0.0) {
        state.SkipWithError("wrk failed");
        return;
    }
    gRates[name] = rate;
    state.counters["requests_per_second"] = rate;
}

void BM_ProjectServer(benchmark::State& state)
{
    const int connections = int(state.range(0));
    const std::string origin = "http://127.0.0.1:" + std::to_string(NetTest::freePort());
    ZNet::CServer server;
    auto files = ZUtils::make<ZNet::FolderHandler>(origin + "/files", gFolder / "www");
    server->listen((origin + "/files").c_str(), files.get());
    double rate = 0.0;
    for (auto _ : state)
        rate = loadWith(origin + "/files/small.png", connections);
    report(state, "ours " + std::to_string(connections), rate);
}

void BM_Nginx(benchmark::State& state)
{
    const int connections = int(state.range(0));
    NetTest::Nginx nginx(gFolder.string(), kMostConnections + 16,
                         "  sendfile on;\n  tcp_nopush on;\n  open_file_cache max=1000 inactive=20s;\n");
    if (!nginx.started()) {
        state.SkipWithError("nginx did not start");
        return;
    }
    double rate = 0.0;
    for (auto _ : state)
        rate = loadWith(nginx.url("/small.png"), connections);
    report(state, "nginx " + std::to_string(connections), rate);
}

BENCHMARK(BM_ProjectServer)->Arg(1)->Arg(100)->Arg(kMostConnections)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nginx)->Arg(1)->Arg(100)->Arg(kMostConnections)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A thousand connections on each side need more descriptors than the usual 1,024.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    if (!pinServersAndGenerator()) {
        fprintf(stderr, "needs three processors: one for the servers, two for wrk\n");
        return 1;
    }
    char folder[] = "/tmp/znet-server-bench.XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    gFolder = folder;
    fs::create_directories(gFolder / "www");
    std::ofstream(gFolder / "www/small.png", std::ios::binary) << std::string(100, 's');
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int connections : {1, 100, kMostConnections}) {
        const std::string ours = "ours " + std::to_string(connections);
        const std::string nginx = "nginx " + std::to_string(connections);
        if (gRates.count(ours) && gRates.count(nginx))
            printf("%d connections, our server's rate / nginx's: %.2f\n", connections, gRates[ours] / gRates[nginx]);
    }
    std::error_code error;
    fs::remove_all(gFolder, error);
    return 0;
}
