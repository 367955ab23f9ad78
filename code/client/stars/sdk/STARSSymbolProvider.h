// The STARS symbol mappings ("HV::CSTARSSymbolProvider"): the names of the star
// surface's shader values at their fixed ids.
#pragma once

#include "zutils/Implement.h"
#include "zutils/Symbol.h"

namespace HV {

class STARSSymbolProvider final : public ZUtils::Implement<ZUtils::SymbolProvider> {
public:
    ZUtils::Result addSymbols(ZUtils::SymbolManager* manager) override;
};

} // namespace HV
