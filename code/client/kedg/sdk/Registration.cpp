// The classes of the tile image library, installed while the library is loaded.
#include "KEDGDestination.h"
#include "KEDGHeader.h"
#include "KEDGMimeProvider.h"
#include "KEDGSource.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

constexpr const char* kLibrary = "kedg";

// Each reader holds the stream, codec and step of one file, so readers cannot share an object.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<KEDGSource>> sSource(kCLSIDKEDGSource,
                                                                                          "HV::KEDGSource",
                                                                                          "KEDG reader", kLibrary);
// This class id is also written into tile files as their first field, and the reader refuses a
// file with another one; changing it would make existing tiles unreadable.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<KEDGDestination>> sDestination(
    kCLSIDKEDGDestination, "HV::KEDGDestination", "KEDG writer", kLibrary);
// The provider has no fields, so one shared object can serve all callers.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<KEDGMimeProvider>> sMimeProvider(kCLSIDKEDGMimeProvider,
                                                                                                "HV::KEDGMimeProvider",
                                                                                                "KEDG mime provider",
                                                                                                kLibrary);

} // namespace

} // namespace HV
