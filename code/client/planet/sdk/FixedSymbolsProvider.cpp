// Binds the application's fixed symbols to their texts when the library loads.
#include "planet/FixedSymbols.h"
#include "zutils/SymbolTableProvider.h"

namespace HV {

namespace {

constexpr ZUtils::UUID kFixedSymbolsProviderClass = ZUtils::UUID::literal("{2C1446C4-5C34-4F70-A568-00B77E51175B}");

const ZUtils::SymbolTableRegistration<kFixedSymbols> sSymbols(kFixedSymbolsProviderClass, "HV::FixedSymbolsProvider",
                                                              "Symbol mappings", "planet");

} // namespace

} // namespace HV
