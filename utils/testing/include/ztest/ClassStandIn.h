// A test's own stand-in for an installed class, for as long as the stand-in lives:
//
//     ZTest::ClassStandIn<ZUtils::NonAggregatableFactoryImpl<ProfilerDouble>> profiler(HV::kProfilerClass);
//
// Every instance of the class made by class id comes from the stand-in's factory (one of
// the templates of ClassFactory.h) through a creation hook at the head of the factory
// manager's chain. The class's own factory stays installed: once the stand-in has gone,
// the class is made as before. Installing a second factory over the class and removing
// it again would leave the class with no factory for the rest of the process.
#pragma once

#include "zutils/Allocator.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZTest {

template <class Factory>
class ClassStandIn {
public:
    explicit ClassStandIn(const ZUtils::UUID& clsid) : mHook(ZUtils::make<Hook>(clsid))
    {
        if (mHook)
            mManager->pushCreationHook(mHook.get());
    }
    ~ClassStandIn()
    {
        if (mHook)
            mManager->removeCreationHook(mHook.get());
    }
    ClassStandIn(const ClassStandIn&) = delete;
    ClassStandIn& operator=(const ClassStandIn&) = delete;

private:
    class Hook final : public ZUtils::Implement<ZUtils::CreationHook> {
    public:
        explicit Hook(const ZUtils::UUID& clsid) : mClsid(clsid)
        {
            mFactory.attach(new (ZUtils::CAllocator::theAllocator()) Factory());
        }
        ZUtils::Result createInstance(const ZUtils::UUID& clsid, ZUtils::ClassFactory* factory, ZUtils::Unknown* outer,
                                      const ZUtils::UUID& iid, void** out) override
        {
            if (clsid == mClsid && mFactory)
                return mFactory->createInstance(outer, iid, out);
            if (mNext)
                return mNext->createInstance(clsid, factory, outer, iid, out);
            return factory->createInstance(outer, iid, out);
        }
        void setNext(ZUtils::CreationHook* next) override { mNext = next; }
        void getNext(ZUtils::CreationHook** out) override
        {
            ZUtils::Ptr<ZUtils::CreationHook> next = mNext;
            *out = next.detach();
        }

    private:
        ZUtils::UUID mClsid;
        ZUtils::Ptr<Factory> mFactory;
        ZUtils::Ptr<ZUtils::CreationHook> mNext;
    };

    ZUtils::Ptr<ZUtils::FactoryManager> mManager = ZUtils::CFactoryManager();
    ZUtils::Ptr<Hook> mHook;
};

} // namespace ZTest
