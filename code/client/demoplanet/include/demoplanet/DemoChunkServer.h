// The demo planet's chunk server: the project's HTTP server on 127.0.0.1 at a port the
// system picks, serving the clips of one folder under "/chunks/" and, when a content
// folder is given, the files of that folder under "/content/" (the application's
// content server), and writing an access log: "<name> 200" each time a file's body is
// sent, "<name> 404" for a name it does not hold (a fetch asks for the file's header
// first; that exchange is not logged). Only the files the folders held when the server
// started are served, by their plain names. The server stops when the object goes.
//
//     DemoPlanet::ChunkServer server(clipFolder, logFile, contentFolder);
//     if (server.start()) {
//         settings->setString("ChunkServers", server.url().c_str(), HV::kServersSection);
//         settings->setString("ContentServer", server.contentUrl().c_str(), HV::kServersSection);
//     }
#pragma once

#include <string>

#include "zutils/Ptr.h"

namespace ZNet {
class Server;
}

namespace DemoPlanet {

class ChunkHandler;

class ChunkServer {
public:
    ChunkServer(std::string folder, std::string accessLog, std::string contentFolder = {});
    ~ChunkServer();
    ChunkServer(const ChunkServer&) = delete;
    ChunkServer& operator=(const ChunkServer&) = delete;

    // Lists the folder and listens; false when no port could be bound.
    bool start();
    // "http://127.0.0.1:<port>/chunks/" once started, empty before.
    const std::string& url() const { return mUrl; }
    // "http://127.0.0.1:<port>/content/" once started with a content folder, else empty.
    const std::string& contentUrl() const { return mContentUrl; }

private:
    std::string mFolder;
    std::string mAccessLog;
    std::string mContentFolder;
    std::string mUrl;
    std::string mContentUrl;
    ZUtils::Ptr<ZNet::Server> mServer;
    ZUtils::Ptr<ChunkHandler> mHandler;
    ZUtils::Ptr<ChunkHandler> mContentHandler;
};

} // namespace DemoPlanet
