// Binds the application's fixed symbols to their texts when the library loads.
#include "planet/FixedSymbols.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"
#include "zutils/SymbolBindings.h"

namespace HV {

namespace {

class FixedSymbolsProvider final : public ZUtils::Implement<ZUtils::SymbolProvider> {
public:
    ZUtils::Result addSymbols(ZUtils::SymbolManager* manager) override
    {
        return ZUtils::mapSymbols(manager, kFixedSymbols);
    }
};

constexpr ZUtils::UUID kFixedSymbolsProviderClass = ZUtils::UUID::literal("{2C1446C4-5C34-4F70-A568-00B77E51175B}");

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<FixedSymbolsProvider>> sSymbols(
    kFixedSymbolsProviderClass, "HV::FixedSymbolsProvider", "Symbol mappings", "planet");

} // namespace

} // namespace HV
