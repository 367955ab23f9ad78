// The asset that a data creator files in a chunk's asset library, and the maker
// bases that file it. The asset follows its chunk runtime weakly and holds it only
// while a handle exists; its task, made when a handle first asks for it, gets the
// maker and that chunk runtime and runs on the scheduler that SchedulerHandle gives.
//
//     class CopyMaker : public HV::SimpleChunkAssetMaker<CopyMakerFace, HV::CoopSchedulerHandle,
//                                                        CopyTask, CopyMaker> { ... };
//     maker->makeAsset(chunkRuntime);   // files the idle asset under the destination
#pragma once

#include <stdint.h>

#include "planet/ChunkRuntime.h"
#include "planetcreatorbase/WeakPtr.h"
#include "task/Asset.h"
#include "task/Scheduler.h"
#include "zio/Persistent.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

// The cooperative scheduler, found once and kept while the library is loaded.
struct CoopSchedulerHandle {
    static Scheduler* get()
    {
        static const ZUtils::Ptr<Scheduler> scheduler(kCoopSchedulerClass);
        return scheduler.get();
    }
};

template <class SchedulerHandle, class TaskClass, class MakerClass>
class SimpleChunkAsset final : public AssetImpl {
public:
    SimpleChunkAsset(MakerClass* maker, ChunkRuntime* chunk) : mMaker(maker) { mChunk.reset(chunk); }

    // The chunk runtime while it lives (for the tests).
    ChunkRuntime* getChunk() const { return mChunk.get(); }

protected:
    ZUtils::Result createTask(TaskHandle** out) override
    {
        Scheduler* scheduler = SchedulerHandle::get();
        if (!scheduler)
            return ZUtils::kFailure;
        ZUtils::Ptr<TaskClass> task = ZUtils::make<TaskClass>(mMaker.get(), mHeldChunk.get());
        if (!task)
            return ZUtils::kFailure;
        return scheduler->schedule(task.get(), out);
    }
    void onHandleCreated() override { mHeldChunk = mChunk.get(); }
    void onHandleDestroyed() override { mHeldChunk = nullptr; }

private:
    ZUtils::Ptr<MakerClass> mMaker;
    WeakPtr<ChunkRuntime> mChunk;
    ZUtils::Ptr<ChunkRuntime> mHeldChunk;
};

// The destination of a maker: the name and the category its asset is filed under.
template <class Face>
class ChunkAssetMakerBase : public ZUtils::ImplementAggregatable<Face, ZIO::Persistent> {
public:
    explicit ChunkAssetMakerBase(ZUtils::Unknown* outer) : ZUtils::ImplementAggregatable<Face, ZIO::Persistent>(outer)
    {}

    uint32_t getDestinationName() const { return mName; }
    uint32_t getDestinationCategory() const { return mCategory; }

    // Most makers have nothing to settle once a stream of objects is read; one that
    // has overrides this.
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

protected:
    uint32_t mName = 0;
    uint32_t mCategory = 0;
};

template <class Face, class SchedulerHandle, class TaskClass, class MakerClass>
class SimpleChunkAssetMaker : public ChunkAssetMakerBase<Face> {
public:
    using Asset = SimpleChunkAsset<SchedulerHandle, TaskClass, MakerClass>;

    explicit SimpleChunkAssetMaker(ZUtils::Unknown* outer) : ChunkAssetMakerBase<Face>(outer) {}

    // The library is the asset library of a chunk runtime; the failure of asking it
    // for the chunk runtime otherwise.
    ZUtils::Result makeAsset(ZUtils::Unknown* library) override
    {
        ZUtils::Ptr<ChunkRuntime> chunk;
        const ZUtils::Result result = chunk.query(library);
        if (ZUtils::failed(result))
            return result;
        return createAsset(library, chunk.get());
    }

    // Files a new idle asset under the destination; nothing is scheduled yet.
    virtual ZUtils::Result createAsset(ZUtils::Unknown* library, ChunkRuntime* chunk)
    {
        ZUtils::Ptr<AssetLibrary> assets;
        const ZUtils::Result result = assets.query(library);
        if (ZUtils::failed(result))
            return result;
        ZUtils::Ptr<Asset> asset = ZUtils::make<Asset>(static_cast<MakerClass*>(this), chunk);
        if (!asset)
            return ZUtils::kFailure;
        return assets->addAsset(this->mCategory, this->mName, asset.get());
    }
};

} // namespace HV
