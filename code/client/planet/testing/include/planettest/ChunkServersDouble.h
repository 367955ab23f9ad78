#pragma once
// Chunk servers for tests: the addresses in order, moving on to the next at each
// problem report (the last one stays), with the problems counted; no content server.
#include <stddef.h>

#include <string>
#include <utility>
#include <vector>

#include "misc/AppServices.h"
#include "zutils/Implement.h"

namespace PlanetTest {

class ChunkServersDouble final : public ZUtils::Implement<HV::ServerManager> {
public:
    explicit ChunkServersDouble(std::vector<std::string> urls) : mUrls(std::move(urls)) {}

    ZUtils::String getChunkServer() override { return ZUtils::String(mUrls[mCurrent].c_str()); }
    void reportChunkServerProblem() override
    {
        ++problems;
        if (mCurrent + 1 < mUrls.size())
            ++mCurrent;
    }
    ZUtils::String getContentServer() override { return ZUtils::String(""); }

    int problems = 0;

private:
    std::vector<std::string> mUrls;
    size_t mCurrent = 0;
};

} // namespace PlanetTest
