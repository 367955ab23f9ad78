// The JOVIAN symbol mappings ("HV::CJOVIANSymbolProvider"): the names of the jovian
// surface's shader values at their fixed ids.
#pragma once

#include "zutils/Implement.h"
#include "zutils/Symbol.h"

namespace HV {

class JOVIANSymbolProvider final : public ZUtils::Implement<ZUtils::SymbolProvider> {
public:
    ZUtils::Result addSymbols(ZUtils::SymbolManager* manager) override;
};

} // namespace HV
