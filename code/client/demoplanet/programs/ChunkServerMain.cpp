// zdemoplanet_server <clip folder> <access log>: serves the demo planet's clips on
// 127.0.0.1 as its chunk server, and names it as the application's chunk server in the
// configuration in force ("ChunkServers" of the servers' section), so that the main
// program started afterwards with the same configuration fetches the planet's clips
// from it. Prints "serving <base URL>" once it listens, then serves until it is
// interrupted or terminated.
#include <signal.h>
#include <stdio.h>

#include "demoplanet/DemoChunkServer.h"
#include "misc/AppServices.h"
#include "zsys23.h"

namespace {

volatile sig_atomic_t gStop = 0;

void stop(int)
{
    gStop = 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s <clip folder> <access log>\n", argv[0]);
        return 2;
    }
    DemoPlanet::ChunkServer server(argv[1], argv[2]);
    if (!server.start()) {
        fprintf(stderr, "%s: the chunk server could not listen on 127.0.0.1\n", argv[0]);
        return 1;
    }
    ZUtils::Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
    if (!settings || !settings->setString("ChunkServers", server.url().c_str(), HV::kServersSection)) {
        fprintf(stderr, "%s: the chunk-server setting could not be written\n", argv[0]);
        return 1;
    }
    signal(SIGINT, stop);
    signal(SIGTERM, stop);
    printf("serving %s\n", server.url().c_str());
    fflush(stdout);
    while (!gStop) {
        ZIF_PollTasks();
        ZIF_SuspendFor(0.005);
    }
    return 0;
}
