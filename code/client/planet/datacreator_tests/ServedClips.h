// A chunk server on 127.0.0.1 for the data creators' tests: it answers HEAD and GET of
// the clips added to it (named by PlanetTest::CachedClips::name) with their bytes, and
// every other request with "404 Not Found".
//
//     PlanetTest::ServedClips served;
//     PlanetTest::CachedClips clips(served.url());
//     served.add({2, 7, 90, 55}, 8, 8, 0, 1);   // on the server, not in the cache
#pragma once

#include <stdint.h>

#include <map>
#include <mutex>
#include <string>

#include "CachedClips.h"
#include "TestServers.h"
#include "planet/ChunkKey.h"
#include "planettest/ClipTestSupport.h"

namespace PlanetTest {

class ServedClips {
public:
    ServedClips() = default;
    ServedClips(const ServedClips&) = delete;
    ServedClips& operator=(const ServedClips&) = delete;

    // The server's folder of clips, for CachedClips.
    std::string url() const { return mServer.url("/"); }
    // A tile image of width x height texels rising along x + y, with the value range.
    void add(const HV::ChunkKey& key, uint32_t width, uint32_t height, int64_t low, int64_t high)
    {
        const std::string bytes = clipBytes(encodeClip("image/kedg", width, height, low, high).get());
        const std::lock_guard<std::mutex> hold(mLock);
        mClips["/" + CachedClips::name(key)] = bytes;
    }
    // Whether a GET of the key's clip was asked for.
    bool fetched(const HV::ChunkKey& key)
    {
        const std::string line = "GET /" + CachedClips::name(key) + " ";
        for (const std::string& request : mServer.requests())
            if (request.compare(0, line.size(), line) == 0)
                return true;
        return false;
    }

private:
    bool answer(const std::string& request, int handle)
    {
        const size_t space = request.find(' ');
        const size_t end = space == std::string::npos ? space : request.find(' ', space + 1);
        const std::string method = request.substr(0, space);
        const std::string path = end == std::string::npos ? std::string() : request.substr(space + 1, end - space - 1);
        std::string body;
        bool found = false;
        {
            const std::lock_guard<std::mutex> hold(mLock);
            const auto clip = mClips.find(path);
            found = clip != mClips.end();
            if (found)
                body = clip->second;
        }
        const std::string head = std::string(found ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                                 "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
        NetTest::ScriptedServer::send(handle, method == "HEAD" ? head : head + body);
        return false;
    }

    std::mutex mLock;
    std::map<std::string, std::string> mClips;
    NetTest::ScriptedServer mServer{[this](const std::string& request, int handle) { return answer(request, handle); },
                                    CachedClips::chunkServerPort()};
};

} // namespace PlanetTest
