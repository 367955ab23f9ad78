// The base of the tests' chunk-asset makers: a maker of TaskClass's assets, filed under
// the name and category it is made with, that is never stored (getPersistentInfo and
// persist answer kFailure).
//
//     class InverterMaker final : public PlanetTest::UnstoredMaker<Inverter, InverterMaker> {
//     public:
//         InverterMaker() : UnstoredMaker(kName, kCategory) {}
//     };
#pragma once

#include <stdint.h>

#include "planetcreatorbase/SimpleChunkAsset.h"

namespace PlanetTest {

// The interface the tests' makers answer to.
class TestMakerFace : public HV::AssetMaker {
public:
    Z_INTERFACE(TestMakerFace, HV::AssetMaker, "{5C0B7E11-3F2A-4C51-9B7D-1E9A2B6F4D01}");
};

template <class TaskClass, class MakerClass>
class UnstoredMaker : public HV::SimpleChunkAssetMaker<TestMakerFace, HV::CoopSchedulerHandle, TaskClass, MakerClass> {
public:
    UnstoredMaker(uint32_t name, uint32_t category)
        : HV::SimpleChunkAssetMaker<TestMakerFace, HV::CoopSchedulerHandle, TaskClass, MakerClass>(nullptr)
    {
        this->mName = name;
        this->mCategory = category;
    }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo*) override { return ZUtils::kFailure; }
    ZUtils::Result persist(ZIO::Codec*, uint32_t) override { return ZUtils::kFailure; }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }
};

} // namespace PlanetTest
