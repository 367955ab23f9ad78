// The project's HTTP server against nginx, both serving the same small file (named as
// a chunk clip is, a PNG) from the same folder on 127.0.0.1 with kept-alive connections,
// loaded by wrk with 1, 100 and 1,000 connections for two seconds each. Our server runs on
// this program's cooperative thread (wrk runs beside it while the thread idles); nginx
// runs one worker process, set up for static files (sendfile, open file cache), and
// neither server logs accesses. Both servers share the first processor this program may
// use and wrk gets the next two (choose them with taskset), so the load generator never
// takes a server's processor.
// After the benchmarks the program prints each of our rates as a share of nginx's, and
// the processor time each server spent per request (ours counts this thread, so also the
// loop that waits for wrk) as nginx's share of ours: on a loaded machine the rates also
// measure how the kernel shares the processor, the times only the servers' own work.
// With --benchmark_repetitions the shares are those of the medians.
#include <benchmark/benchmark.h>

#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/TestServers.h"
#include "http/FolderHandler.h"
#include "zbench/BenchmarkArguments.h"
#include "znet/Server.h"
#include "zsys23.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMostConnections = 1000;
constexpr const char* kSeconds = "2s";

fs::path gFolder;
// Requests per second and processor microseconds per request, by server and connections.
// Every repetition's value is kept; the shares use the medians.
std::map<std::string, std::vector<double>> gRates;
std::map<std::string, std::vector<double>> gCosts;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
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

// Runs the program to its end (killed after a minute) and gives what it printed; false
// when it did not end well. This thread sleeps in steps of 50 ms meanwhile, in which
// the engine's idle loop serves our server, so waiting for the program takes next to
// nothing from the servers' processor.
bool runToEnd(const std::vector<std::string>& arguments, std::string& output)
{
    const NetTest::SpawnedProgram program = NetTest::spawnWithOutput(arguments);
    if (program.pid < 0)
        return false;
    int status = -1;
    for (int step = 0; waitpid(program.pid, &status, WNOHANG) == 0; ++step) {
        if (step == 1200)
            kill(program.pid, SIGKILL);
        ZIF_SuspendFor(0.05);
    }
    // What it printed fits the pipe, so it can be read once it has ended.
    NetTest::appendOutput(program.output, output);
    close(program.output);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Load {
    double rate = 0;     // requests per second
    double requests = 0; // requests answered
};

// What wrk reports for the URL; a rate of 0 when it failed.
Load loadWith(const std::string& url, int connections)
{
    const std::string threads = connections > 1 ? "2" : "1";
    std::string output;
    const bool ended = runToEnd({"/usr/bin/taskset", "-c", gGeneratorCores, "/usr/bin/wrk", "-t", threads, "-c",
                                 std::to_string(connections), "-d", kSeconds, url},
                                output);
    const size_t rate = output.find("Requests/sec:");
    const size_t requests = output.find(" requests in ");
    if (!ended || rate == std::string::npos || requests == std::string::npos) {
        fprintf(stderr, "wrk failed:\n%s\n", output.c_str());
        return {};
    }
    const size_t count = output.find_last_not_of("0123456789", requests - 1) + 1;
    return {strtod(output.c_str() + rate + 13, nullptr), strtod(output.c_str() + count, nullptr)};
}

// Processor seconds this thread has used: our server's, with the loop that waits for wrk.
double threadSeconds()
{
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return double(used.tv_sec) + double(used.tv_nsec) * 1e-9;
}

// Processor seconds (user and system) a process has used, from /proc.
double processSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command name, which ends with the last ')': utime and stime
    // are the 12th and 13th of them.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i)
        if (i >= 12)
            ticks += strtod(field.c_str(), nullptr);
    return ticks / double(sysconf(_SC_CLK_TCK));
}

void report(benchmark::State& state, const std::string& name, const Load& load, double seconds)
{
    if (load.rate <= 0.0 || load.requests <= 0.0) {
        state.SkipWithError("wrk failed");
        return;
    }
    const double cost = seconds * 1e6 / load.requests;
    gRates[name].push_back(load.rate);
    gCosts[name].push_back(cost);
    state.counters["requests_per_second"] = load.rate;
    state.counters["server_cpu_us_per_request"] = cost;
}

void BM_ProjectServer(benchmark::State& state)
{
    const int connections = int(state.range(0));
    const std::string origin = "http://127.0.0.1:" + std::to_string(NetTest::freePort());
    ZNet::CServer server;
    auto files = ZUtils::make<ZNet::FolderHandler>(origin + "/files", gFolder / "www");
    server->listen((origin + "/files").c_str(), files.get());
    Load load;
    double seconds = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        load = loadWith(origin + "/files/small.png", connections);
        seconds = threadSeconds() - start;
    }
    report(state, "ours " + std::to_string(connections), load, seconds);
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
    Load load;
    double seconds = 0;
    for (auto _ : state) {
        const double start = processSeconds(nginx.pid());
        load = loadWith(nginx.url("/small.png"), connections);
        seconds = processSeconds(nginx.pid()) - start;
    }
    report(state, "nginx " + std::to_string(connections), load, seconds);
}

BENCHMARK(BM_ProjectServer)->Arg(1)->Arg(100)->Arg(kMostConnections)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nginx)->Arg(1)->Arg(100)->Arg(kMostConnections)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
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
            printf("%d connections, our server's rate / nginx's: %.2f; nginx's processor time per request / "
                   "ours: %.2f\n",
                   connections, median(gRates[ours]) / median(gRates[nginx]),
                   median(gCosts[nginx]) / median(gCosts[ours]));
    }
    std::error_code error;
    fs::remove_all(gFolder, error);
    return 0;
}
