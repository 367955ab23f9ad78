// "ZReflection::NamespaceImpl": the stored description of one namespace: its child
// namespaces and interfaces by name, and its constants.
#pragma once

#include <stdint.h>

#include <map>
#include <string>

#include "DescribedSpace.h"
#include "zio/StoredVersion.h"

namespace ZReflection {

class NamespaceImpl final : public DescribedSpace<Namespace> {
public:
    static constexpr uint32_t kVersion = 4;

    explicit NamespaceImpl(ZUtils::Unknown* outer) : DescribedSpace(outer) {}

    // Sets what the reflection gives a new description (an empty full name: the root).
    void define(const char* fullName, const char* description);

    // Namespace (getFullName also serves Space; the description and constants: DescribedSpace)
    const char* getName() override;
    const char* getFullName() override { return mFullName.empty() ? nullptr : mFullName.c_str(); }
    uint32_t getInterfaceCount() override { return static_cast<uint32_t>(mInterfaces.size()); }
    ZUtils::Result getInterfaces(ZUtils::UnknownCollector** out) override;
    ZUtils::Result getInterface(const char* name, Interface** out) override;
    ZUtils::Result addInterface(const char* name, Interface* description) override;
    uint32_t getNamespaceCount() override { return static_cast<uint32_t>(mNamespaces.size()); }
    ZUtils::Result getNamespaces(ZUtils::UnknownCollector** out) override;
    ZUtils::Result getNamespace(const char* name, Namespace** out) override;
    ZUtils::Result addNamespace(const char* name, Namespace* child) override;

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CNamespace::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

private:
    std::map<std::string, ZStore::Ref<Namespace>> mNamespaces;
    std::map<std::string, ZStore::Ref<Interface>> mInterfaces;
};

} // namespace ZReflection
