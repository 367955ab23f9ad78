// "ZReflection::CReflection": one tree of descriptions, created as named objects in
// the reflection's own database, with its three indexes.
#pragma once

#include <stdint.h>

#include <map>
#include <string>

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zreflection/ReflectionManager.h"
#include "zutils/Implement.h"

namespace ZReflection {

class ReflectionImpl final : public ZUtils::ImplementAggregatable<Reflection, ZIO::Persistent> {
public:
    static constexpr uint32_t kVersion = 1;

    explicit ReflectionImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    // Reflection
    ZUtils::Result getRoot(Namespace** out) override;
    ZUtils::Result findNamespace(const char* fullName, Namespace** out) override;
    ZUtils::Result findInterface(const char* fullName, Interface** out) override;
    ZUtils::Result findInterface(const ZUtils::UUID& iid, Interface** out) override;
    ZUtils::Result findMethod(const char* qualifiedName, Method** out) override;
    ZUtils::Result findConstant(const char* qualifiedName, Constant** out) override;
    ZUtils::Result createNamespace(Namespace* parent, const char* name, const char* description,
                                   Namespace** out) override;
    ZUtils::Result createInterface(Namespace* parent, const char* name, const char* description,
                                   const ZUtils::UUID* iid, uint32_t virtualTableOffset, Interface** out) override;

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CReflection::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    // Creates a description through the database manager, in this reflection's
    // database when it is stored.
    ZUtils::Result createDescription(const std::string& objectName, const ZUtils::UUID& classId,
                                     const ZUtils::UUID& interfaceId, void** out);
    void markModified();

    ZStore::Ref<Namespace> mRoot;
    std::map<ZUtils::UUID, ZStore::Ref<Interface>> mIids;
    std::map<std::string, ZStore::Ref<Interface>> mInterfaces;
    std::map<std::string, ZStore::Ref<Namespace>> mNamespaces;
};

} // namespace ZReflection
