// The basic node mapping ("ZExport::CNodeMapping"): a mapping without a source node,
// whose attribute operations answer kNotImplemented (so it can always be a container
// and keeps no animation segments).
#pragma once

#include "zexporter/NodeMappingBase.h"

namespace ZExport {

class BasicNodeMappingImpl final : public NodeMappingBase<NodeMapping> {
public:
    ZUtils::Result getStringAttribute(const char*, ZStore::Text**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getBoolAttribute(const char*, bool*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getTypedAttributeA(const char*, uint32_t*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getTypedAttributeB(const char*, uint32_t*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setStringAttribute(const char*, const char*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setBoolAttribute(const char*, bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setTypedAttributeA(const char*, uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setTypedAttributeB(const char*, uint32_t) override { return ZUtils::kNotImplemented; }
};

} // namespace ZExport
