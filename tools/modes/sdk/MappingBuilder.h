// The input-mapping builder that the viewer's "-input" option asks for a mapping: a
// component outside the engine, made by class id, that builds a mapping from a medium.
#pragma once

#include "zinput/Device.h"
#include "zio/Media.h"

namespace ZInput {

class MappingBuilder : public ZUtils::Unknown {
public:
    Z_INTERFACE(MappingBuilder, ZUtils::Unknown, "{8B918E00-AFBD-11DB-839E-00A0C9302C7B}");

    // A new mapping built from the medium; none on failure.
    virtual ZUtils::Result build(ZIO::MediaObject* media, uint32_t flags, InputMapping** out) = 0;
};

inline constexpr ZUtils::UUID kMappingBuilderClass = ZUtils::UUID::literal("{6828CF80-AFBF-11DB-839E-00A0C9302C7B}");

} // namespace ZInput
