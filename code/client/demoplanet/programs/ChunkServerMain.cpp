// zdemoplanet_server <clip folder> <access log> [<content folder>]: serves the demo
// planet's clips on 127.0.0.1 as its chunk server, and the content folder's files as
// its content server, and names them as the application's chunk and content servers in
// the configuration in force ("ChunkServers" and "ContentServer" of the servers'
// section), so that the main program started afterwards with the same configuration
// fetches the planet's clips and its infospace from it. Prints "serving <base URL>"
// once it listens, then serves until it is interrupted or terminated.
#include <signal.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "demoplanet/DemoChunkServer.h"
#include "misc/AppServices.h"
#include "zsys23.h"
#include "zutils/ProgramArguments.h"

namespace {

volatile sig_atomic_t gStop = 0;

void stop(int)
{
    gStop = 1;
}

} // namespace

int main(int argc, char** argv)
{
    ZUtils::ProgramArguments arguments(
        "usage: zdemoplanet_server <clip folder> <access log> [<content folder>]\n"
        "Serves the clip folder (and the content folder) on 127.0.0.1 and names the servers in the settings.");
    if (const int end = arguments.read(argc, argv); end >= 0)
        return end;
    const std::vector<std::string>& paths = arguments.operands();
    if (paths.size() != 2 && paths.size() != 3)
        return arguments.refuse();
    DemoPlanet::ChunkServer server(paths[0], paths[1], paths.size() == 3 ? paths[2] : "");
    if (!server.start()) {
        fprintf(stderr, "%s: the chunk server could not listen on 127.0.0.1\n", argv[0]);
        return 1;
    }
    ZUtils::Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
    if (!settings || !settings->setString("ChunkServers", server.url().c_str(), HV::kServersSection) ||
        (!server.contentUrl().empty() &&
         !settings->setString("ContentServer", server.contentUrl().c_str(), HV::kServersSection))) {
        fprintf(stderr, "%s: the server settings could not be written\n", argv[0]);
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
