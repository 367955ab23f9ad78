// Shared fixtures of the attribute tests: a stored class that exposes its members as
// attributes, symbols by name, and codec round trips over a memory stream.
#pragma once

#include <string>

#include "zattributes/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "ziotest/CodecRoundTrip.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace AttributeTest {

inline constexpr ZUtils::UUID kLampClass = ZUtils::UUID::literal("{7B1E2C30-5A4D-4E21-9C3B-2F6A1D0E7A01}");

using ZTest::symbol;

// A stored object with attributes: "intensity" (float, writable), "position" (Vec3f,
// read-only), "count" slot 1 (unsigned, writable), in that declaration order.
class Lamp final
    : public ZShell::AttributeProviderBase<
          ZUtils::ImplementAggregatable<ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent>> {
public:
    explicit Lamp(ZUtils::Unknown* outer);

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kLampClass, 1);
    }
    // "attrs" (the bound generators), then "intensity".
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Binds the generators read with the lamp.
    ZUtils::Result onLoaded() override;

    float intensity = 1.0f;
    ZMath::Vec3<float> position{0.0f, 0.0f, 0.0f};
    uint32_t count = 0;

protected:
    void declareAttributes() override;
};

// The Lamp behind any interface of a lamp.
Lamp* lampOf(ZUtils::Unknown* object);
// A new lamp outside any database.
ZUtils::Ptr<ZShell::AttributeProvider> makeLamp();

using ZIOTest::roundTrip;

} // namespace AttributeTest
