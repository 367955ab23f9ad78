// A clip store that gives every key the same clip at once, with no loading to wait for.
#pragma once

#include "planet/ChunkKey.h"
#include "planettest/ClipStoreStub.h"
#include "zstore/Clip.h"
#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

namespace CloudsTest {

class ClipStoreDouble final : public PlanetTest::ClipStoreStub {
public:
    explicit ClipStoreDouble(ZStore::Clip* clip) : mClip(clip) {}
    const char* getNameFormat() override { return ""; }
    ZUtils::Result createLoader(const HV::ChunkKey*, ZUtils::Ptr<ZStore::Clip>* holder, ZUtils::WorkItem** out) override
    {
        *holder = mClip;
        *out = nullptr;
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<ZStore::Clip> mClip;
};

} // namespace CloudsTest
