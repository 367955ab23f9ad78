// A pointer that does not hold its pointee and is cleared when the pointee goes: while
// set, it listens to the pointee's destruction notifier (a pointee without one is
// simply not followed).
//
//     HV::WeakPtr<HV::ChunkRuntime> chunk;
//     chunk.reset(runtime);
//     if (HV::ChunkRuntime* alive = chunk.get()) ...
#pragma once

#include "task/Task.h"
#include "zutils/Ptr.h"

namespace HV {

template <class T>
class WeakPtr final : public DestructionListener {
public:
    WeakPtr() = default;
    WeakPtr(const WeakPtr&) = delete;
    WeakPtr& operator=(const WeakPtr&) = delete;
    ~WeakPtr() { reset(nullptr); }

    void reset(T* pointee)
    {
        if (mPointee) {
            ZUtils::Ptr<DestructionNotifier> notifier;
            if (ZUtils::succeeded(notifier.query(mPointee)))
                notifier->removeDestructionListener(this);
            mPointee = nullptr;
        }
        mPointee = pointee;
        if (pointee) {
            ZUtils::Ptr<DestructionNotifier> notifier;
            if (ZUtils::succeeded(notifier.query(pointee)))
                notifier->addDestructionListener(this);
        }
    }
    T* get() const { return mPointee; }

    // The notifier is going: forget it without unregistering.
    void objectDestroyed(ZUtils::Unknown*) override { mPointee = nullptr; }

private:
    T* mPointee = nullptr;
};

} // namespace HV
