// The stored particle interpolators: "ZScene::CUIntSawtoothInterpolator",
// "ZScene::CVec4fSawtoothInterpolator" and "ZScene::CVec4fRandomInterpolator". They keep
// no fields; their stored form is the empty version 1.
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscenerenderables/ParticleInterpolators.h"
#include "zutils/Implement.h"
#include "zutils/Random.h"

namespace ZScene {

// The empty stored form of an interpolator class.
template <class Interface, const ZUtils::UUID& kClass>
class StoredInterpolator : public ZUtils::ImplementAggregatable<Interface, ZIO::Persistent> {
public:
    explicit StoredInterpolator(ZUtils::Unknown* outer)
        : ZUtils::ImplementAggregatable<Interface, ZIO::Persistent>(outer)
    {}

    // An aggregated object answers with kClass, so each concrete interpolator reports the
    // identifier given as its template argument, and 1 as the version persist will accept.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kClass, 1);
    }
    // The codec goes unnamed because nothing is read or written through it. The version alone
    // decides the result: 1 succeeds, while 0 or 2 fails.
    ZUtils::Result persist(ZIO::Codec*, uint32_t version) override
    {
        return version == 1 ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }
};

class UIntSawtoothInterpolator final : public StoredInterpolator<UIntInterpolator, CUIntSawtoothInterpolator::kCLSID> {
public:
    using StoredInterpolator::StoredInterpolator;
    // The value comes back directly here, while the Vec4f interpolators fill `out` and return a
    // Result.
    uint32_t interpolate(uint32_t start, uint32_t end, float t) override;
};

class Vec4fSawtoothInterpolator final
    : public StoredInterpolator<Vec4fInterpolator, CVec4fSawtoothInterpolator::kCLSID> {
public:
    using StoredInterpolator::StoredInterpolator;
    ZUtils::Result interpolate(const ZMath::Vec4f& start, const ZMath::Vec4f& end, float t, ZMath::Vec4f& out) override;
};

class Vec4fRandomInterpolator final : public StoredInterpolator<Vec4fInterpolator, CVec4fRandomInterpolator::kCLSID> {
public:
    using StoredInterpolator::StoredInterpolator;
    ZUtils::Result interpolate(const ZMath::Vec4f& start, const ZMath::Vec4f& end, float t, ZMath::Vec4f& out) override;

private:
    // Run-time state that persist does not store, so an interpolator loaded from storage works
    // with a newly constructed generator. It is also the reason this class has a member where the
    // sawtooth ones have none.
    ZUtils::CPseudoRandomGenerator mRandom;
};

} // namespace ZScene
