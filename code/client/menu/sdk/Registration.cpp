// The menu system object, a singleton installed while the library is loaded.
#include "HalvoranUIImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<HalvoranUIImpl>> sMenu(kHalvoranUIClass,
                                                                                      "HV::CHalvoranUI", "Menu system",
                                                                                      "menu");

} // namespace

} // namespace HV
