// The base of every chunk task of the data creators: the scheduler steps it until it
// finishes, and each step runs, as far as it gets without waiting,
//   start    once,
//   prepare  until it completes or stops waiting for other tasks,
//   execute  on every later step until it finishes,
// and then onFinished once with the final result. A step that makes the context wait
// ends there and is resumed when the awaited tasks have ended; a cancelled task ends
// with onCancelled's result.
//
//     class HeightTask : public HV::ChunkAssetTaskBase {
//         ZUtils::Result prepare(HV::TaskContext* c) override
//         { return fetchSourceTexture(c, mSourceHandle.get(), mSource); }
//         ZUtils::Result execute(HV::TaskContext* c) override { ... return 0; }
//     };
#pragma once

#include <stdint.h>

#include "planet/Texture.h"
#include "task/Asset.h"
#include "task/Task.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class ChunkAssetTaskBase : public ZUtils::Implement<Task> {
public:
    ZUtils::Result run(TaskContext* context) final;

protected:
    ~ChunkAssetTaskBase() override = default;

    virtual ZUtils::Result start(TaskContext*) { return kTaskNotFinished; }
    virtual ZUtils::Result prepare(TaskContext*) { return kTaskNotFinished; }
    virtual ZUtils::Result execute(TaskContext*) { return ZUtils::kSuccess; }
    virtual ZUtils::Result onCancelled(TaskContext*) { return kTaskCancelled; }
    virtual void onFinished(TaskContext*, ZUtils::Result) {}

    // Waits for the task: the context's failure, else kTaskNotFinished. Without a
    // handle there is nothing to wait for (kTaskNotFinished).
    static ZUtils::Result waitFor(TaskContext* context, TaskHandle* handle);
    // Starts the source asset's making and waits for it; kTaskNotFinished without
    // waiting when it is made already; the handle's failure unchanged.
    static ZUtils::Result requestSource(TaskContext* context, AssetHandle* handle);

    // The result object of a task as an I, into out: kTaskNotFinished once taken (or
    // when out is set already) or while waiting for the task; kFailure without a
    // handle, without a result object or when it is no I; the handle's failure.
    template <class I>
    static ZUtils::Result fetchTaskResult(TaskContext* context, TaskHandle* handle, ZUtils::Ptr<I>& out)
    {
        if (out)
            return kTaskNotFinished;
        if (!handle)
            return ZUtils::kFailure;
        ZUtils::Ptr<ZUtils::Unknown> result;
        const ZUtils::Result got = handle->getResult(result.put());
        if (got == kTaskNotReady)
            return waitFor(context, handle);
        if (ZUtils::failed(got))
            return got;
        return take(result.get(), out);
    }

    // The same for the data of an asset.
    template <class I>
    static ZUtils::Result fetchAssetData(TaskContext* context, AssetHandle* handle, ZUtils::Ptr<I>& out)
    {
        if (out)
            return kTaskNotFinished;
        if (!handle)
            return ZUtils::kFailure;
        ZUtils::Ptr<ZUtils::Unknown> data;
        ZUtils::Result got = handle->getData(data.put());
        if (got == kTaskNotReady) {
            ZUtils::Ptr<TaskHandle> making;
            const ZUtils::Result started = handle->getTaskHandle(making.put());
            if (ZUtils::failed(started))
                return started;
            if (making)
                return waitFor(context, making.get());
            // The making ended at once: its data is in place now.
            got = handle->getData(data.put());
            if (got == kTaskNotReady)
                return kTaskNotFinished;
        }
        if (ZUtils::failed(got))
            return got;
        return take(data.get(), out);
    }

    static ZUtils::Result fetchSourceTexture(TaskContext* context, AssetHandle* handle, ZUtils::Ptr<Texture>& out)
    {
        return fetchAssetData(context, handle, out);
    }

    // The destination takes the source's height range, when the source has one.
    static void passHeightRange(Texture* source, Texture* destination)
    {
        int64_t low = 0, high = 0;
        if (ZUtils::succeeded(source->getHeightRange(&low, &high)))
            destination->setHeightRange(low, high);
    }

private:
    template <class I>
    static ZUtils::Result take(ZUtils::Unknown* object, ZUtils::Ptr<I>& out)
    {
        if (!object || ZUtils::failed(out.query(object)) || !out)
            return ZUtils::kFailure;
        return kTaskNotFinished;
    }

    bool mStartDone = false;
    bool mPrepareDone = false;
};

} // namespace HV
