// Assets: data made on demand by a task and shared by everyone who asks for it.
// Clients hold an asset handle, never the asset: the first handle lets the asset keep
// its source, the first task-handle request starts the task, and when the last handle
// goes the asset drops its task and its data and can be made again later.
//
//     ZUtils::Ptr<HV::AssetHandle> handle;
//     asset->getHandle(handle.put());
//     ZUtils::Ptr<HV::TaskHandle> task;
//     handle->getTaskHandle(task.put());          // schedules the making
//     ... later ...
//     ZUtils::Ptr<ZUtils::Unknown> data;
//     if (handle->getData(data.put()) == HV::kTaskNotReady) ... not made yet ...
//
// Idle (no handle, pending) -> handled -> making (task scheduled) -> made (status 0 and
// data, or the failure) -> idle again when the last handle is released. A maker that
// fails is asked once: its failure stays the asset's status until the last handle
// goes. No locks: assets, handles and the tasks' completions live on one cooperative
// thread group.
#pragma once

#include <stdint.h>

#include <algorithm>
#include <vector>

#include "task/Task.h"
#include "zutils/Allocator.h"
#include "zutils/Collectors.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class AssetHandle : public ZUtils::Unknown {
public:
    Z_INTERFACE(AssetHandle, ZUtils::Unknown, "{3359DB37-5555-11DC-8E7A-0019D101F21B}");

    // Starts the making when it has not started and writes the task's handle; 0 with
    // nothing written once the data is made (or has failed); a failure to start is
    // returned and kept.
    virtual ZUtils::Result getTaskHandle(TaskHandle** out) = 0;
    // kTaskNotReady while the data is being made (or nothing asked for it); then the
    // data (when there is any) and the asset's status: 0, or the making's failure.
    virtual ZUtils::Result getData(ZUtils::Unknown** out) = 0;
};

class Asset : public ZUtils::Unknown {
public:
    Z_INTERFACE(Asset, ZUtils::Unknown, "{3359DB38-5555-11DC-8E7A-0019D101F21B}");

    // The asset's one handle, made when there is none, with a reference.
    virtual ZUtils::Result getHandle(AssetHandle** out) = 0;
};

class AssetMaker : public ZUtils::Unknown {
public:
    Z_INTERFACE(AssetMaker, ZUtils::Unknown, "{B431FF81-5657-11DC-8E7A-0019D101F21B}");

    // Makes the maker's asset for the source and files it in the source's library.
    virtual ZUtils::Result makeAsset(ZUtils::Unknown* source) = 0;
};

class AssetSource : public ZUtils::Unknown {
public:
    Z_INTERFACE(AssetSource, ZUtils::Unknown, "{B431FF7F-5657-11DC-8E7A-0019D101F21B}");

    // The handles of every asset of a category.
    virtual ZUtils::Result getAssets(uint32_t category, ZUtils::UnknownCollector* out) = 0;
    // The handle of one asset; kFailure when the category or the name is unknown.
    virtual ZUtils::Result getAsset(uint32_t category, uint32_t name, AssetHandle** out) = 0;
};

// Keeps destruction listeners and tells them when the object goes.
class DestructionNotifierBase {
public:
    ZUtils::Result addListener(DestructionListener* listener)
    {
        mListeners.push_back(listener);
        return ZUtils::kSuccess;
    }
    ZUtils::Result removeListener(DestructionListener* listener)
    {
        auto found = std::find(mListeners.begin(), mListeners.end(), listener);
        if (found == mListeners.end())
            return ZUtils::kFailure;
        mListeners.erase(found);
        return ZUtils::kSuccess;
    }
    void notify(ZUtils::Unknown* object)
    {
        std::vector<DestructionListener*> listeners;
        listeners.swap(mListeners);
        for (DestructionListener* listener : listeners)
            listener->objectDestroyed(object);
    }

private:
    std::vector<DestructionListener*> mListeners;
};

class AssetImpl;

// The one handle of an asset: holds the asset; the asset holds it only weakly and is
// told when it goes.
class AssetHandleImpl final : public ZUtils::Implement<AssetHandle, DestructionNotifier> {
public:
    explicit AssetHandleImpl(AssetImpl* asset);
    ~AssetHandleImpl() override;

    ZUtils::Result getTaskHandle(TaskHandle** out) override;
    ZUtils::Result getData(ZUtils::Unknown** out) override;
    ZUtils::Result addDestructionListener(DestructionListener* listener) override
    {
        return mNotifier.addListener(listener);
    }
    ZUtils::Result removeDestructionListener(DestructionListener* listener) override
    {
        return mNotifier.removeListener(listener);
    }

private:
    DestructionNotifierBase mNotifier;
    ZUtils::Ptr<AssetImpl> mAsset;
};

// The base of every asset: its makers give createTask.
class AssetImpl : public ZUtils::Implement<Asset>, public TaskListener, public DestructionListener {
public:
    ZUtils::Result getHandle(AssetHandle** out) override
    {
        if (mHandle) {
            mHandle->addRef();
        } else {
            mHandle = new (ZUtils::CAllocator::theAllocator()) AssetHandleImpl(this);
            mHandle->addDestructionListener(this);
            onHandleCreated();
        }
        *out = mHandle;
        return ZUtils::kSuccess;
    }

    ZUtils::Result taskHandle(TaskHandle** out)
    {
        if (mStatus != kTaskNotFinished)
            return ZUtils::kSuccess;
        if (!mTask) {
            const ZUtils::Result result = createTask(mTask.put());
            if (ZUtils::failed(result)) {
                mTask = nullptr;
                mStatus = result;
                return result;
            }
            // Told at once when the task has ended already.
            mTask->addListener(this);
            if (mStatus != kTaskNotFinished)
                return ZUtils::kSuccess;
        }
        *out = mTask.get();
        mTask->addRef();
        return ZUtils::kSuccess;
    }

    ZUtils::Result data(ZUtils::Unknown** out)
    {
        if (mStatus == kTaskNotFinished)
            return kTaskNotReady;
        if (mData) {
            *out = mData.get();
            mData->addRef();
        }
        return mStatus;
    }

    // TaskListener: the task ended.
    ZUtils::Result taskFinished(TaskHandle* handle) override
    {
        mData = nullptr;
        handle->getResult(mData.put());
        mStatus = handle->getStatus();
        mTask = nullptr;
        return ZUtils::kSuccess;
    }
    // An asset lends no priority to the task it waits for.
    float taskValue() override { return 0.0f; }

    // DestructionListener: the last handle went.
    void objectDestroyed(ZUtils::Unknown*) override
    {
        mHandle = nullptr;
        if (mTask) {
            mTask->removeListener(this);
            // Releasing the last task handle cancels a task that has not ended.
            mTask = nullptr;
        }
        mData = nullptr;
        onHandleDestroyed();
        mStatus = kTaskNotFinished;
    }

    ZUtils::Result status() const { return mStatus; }
    bool hasHandle() const { return mHandle != nullptr; }

protected:
    ~AssetImpl() override = default;
    // Schedules the task that makes the data and writes its handle.
    virtual ZUtils::Result createTask(TaskHandle** out) = 0;
    virtual void onHandleCreated() {}
    virtual void onHandleDestroyed() {}

private:
    AssetHandleImpl* mHandle = nullptr;
    ZUtils::Ptr<ZUtils::Unknown> mData;
    ZUtils::Ptr<TaskHandle> mTask;
    ZUtils::Result mStatus = kTaskNotFinished;
};

inline AssetHandleImpl::AssetHandleImpl(AssetImpl* asset) : mAsset(asset) {}

inline AssetHandleImpl::~AssetHandleImpl()
{
    mNotifier.notify(static_cast<AssetHandle*>(this));
}

inline ZUtils::Result AssetHandleImpl::getTaskHandle(TaskHandle** out)
{
    return mAsset->taskHandle(out);
}

inline ZUtils::Result AssetHandleImpl::getData(ZUtils::Unknown** out)
{
    return mAsset->data(out);
}

} // namespace HV
