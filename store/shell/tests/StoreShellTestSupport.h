// Fixtures of the store shell tests: a stored provider of attributes and codec round
// trips over a memory stream.
#pragma once

#include <string>

#include "zattributes/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "ziotest/CodecRoundTrip.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace StoreShellTest {

inline constexpr ZUtils::UUID kEngineClass = ZUtils::UUID::literal("{7B1E2C30-5A4D-4E21-9C3B-2F6A1D0E7B01}");

using ZTest::symbol;

// A stored provider with one attribute, "speed" (float), and a stored label.
class Engine final
    : public ZShell::AttributeProviderBase<
          ZUtils::ImplementAggregatable<ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent>> {
public:
    explicit Engine(ZUtils::Unknown* outer) : AttributeProviderBase(outer) {}

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kEngineClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    float speed = 0.0f;
    uint32_t label = 0;

protected:
    void declareAttributes() override { declareFloatAttribute(&speed, symbol("speed"), 0); }
};

Engine* engineOf(ZUtils::Unknown* object);
// A new engine outside any database, with its label.
ZUtils::Ptr<ZShell::AttributeProvider> makeEngine(uint32_t label);

using ZIOTest::roundTrip;
using ZIOTest::roundTripAs;
// Writes `from` with persist at `version` inside a group "root", and reads the bytes
// (or `replace`'s edit of them) into `into` the same way; the reading result.
ZUtils::Result persistInto(ZIO::Persistent* from, ZIO::Persistent* into, uint32_t version,
                           const ZUtils::UUID& codecClass, std::string* text = nullptr,
                           void (*replace)(std::string&) = nullptr);

} // namespace StoreShellTest
