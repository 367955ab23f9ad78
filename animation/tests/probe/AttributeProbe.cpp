// A library of the tests that links its own copy of the attribute code, as every
// library exposing attributes does. Two copies of it are loaded at once to show that
// each keeps its own table of pending generators and frees it when it unloads.
#include "zattributes/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Allocator.h"
#include "zutils/Implement.h"

namespace {

constexpr uint32_t kLevelSymbol = 0x7F000001u;

class Probe final : public ZShell::AttributeProviderBase<
                        ZUtils::Implement<ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent>> {
public:
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, ZUtils::UUID::Null, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override { return persistAttributes(codec, "attrs"); }
    ZUtils::Result onLoaded() override
    {
        applyPendingGenerators();
        updateAttributes();
        return ZUtils::kSuccess;
    }

    float level = 0.0f;

protected:
    void declareAttributes() override { declareFloatAttribute(&level, kLevelSymbol, 0); }
};

} // namespace

// A new probe, with the caller's reference. Its attribute is "level" (symbol
// 0x7F000001, slot 0), a float.
extern "C" __attribute__((visibility("default"))) ZShell::AttributeProvider* zAttributeProbeCreate()
{
    return new (ZUtils::CAllocator::theAllocator()) Probe();
}
