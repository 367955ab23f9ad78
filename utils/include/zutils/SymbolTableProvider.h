// The symbol provider of a library whose fixed symbols are one table of bindings, and
// its registration: the provider maps the table into every symbol manager.
//
//     constexpr ZUtils::SymbolBinding kBindings[] = {{"CloudColour", kCloudColour}, ...};
//     const ZUtils::SymbolTableRegistration<kBindings> sSymbols(kCloudSymbolsClass, "HV::CCloudSymbols",
//                                                               "Cloud symbol mappings", "clouds");
#pragma once

#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"
#include "zutils/Symbol.h"
#include "zutils/SymbolBindings.h"

namespace ZUtils {

// Maps the table `Bindings` (an array of SymbolBinding).
template <const auto& Bindings>
class SymbolTableProvider final : public Implement<SymbolProvider> {
public:
    Result addSymbols(SymbolManager* manager) override { return mapSymbols(manager, Bindings); }
};

// Installs the provider of the table `Bindings` while the library is loaded.
template <const auto& Bindings>
using SymbolTableRegistration = FactoryRegistration<NonAggregatableFactoryImpl<SymbolTableProvider<Bindings>>>;

} // namespace ZUtils
