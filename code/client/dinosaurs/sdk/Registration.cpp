// The dinosaurs' classes, installed while the library is loaded.
#include "BinManagerImpl.h"
#include "DinosaurAssetsImpl.h"
#include "DinosaurImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

// A constant expression, so it already has its value when the registrations below, built during
// dynamic initialisation, take it as an argument.
constexpr const char* kLibrary = "dinosaurs";

// Constructing these namespace-scope objects is what registers the classes; nothing here uses them
// by name afterwards. This one goes through the singleton factory, unlike the two below.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<BinManagerImpl>> sBinManager(CBinManager::kCLSID,
                                                                                            "HV::CBinManager",
                                                                                            "Bin Manager", kLibrary);
// The arguments keep one order throughout: class id, class name, description, library. The
// description is left empty here.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<DinosaurAssetsImpl>> sAssets(CDinosaurAssets::kCLSID,
                                                                                               "HV::CDinosaurAssets",
                                                                                               "", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<DinosaurImpl>> sDinosaur(CDinosaur::kCLSID,
                                                                                           "HV::CDinosaur",
                                                                                           "Dinosaur Creature",
                                                                                           kLibrary);

} // namespace

} // namespace HV
