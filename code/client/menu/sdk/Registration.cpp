// The menu system's classes, installed while the library is loaded: the menu system
// object (a singleton) and the marker panel.
#include "HalvoranUIImpl.h"
#include "MarkerPanelImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<HalvoranUIImpl>> sMenu(kHalvoranUIClass,
                                                                                      "HV::CHalvoranUI", "Menu system",
                                                                                      "menu");
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<MarkerPanelImpl>> sMarkerPanel(kMarkerPanelClass,
                                                                                                    "HV::CMarkerPanel",
                                                                                                    "Marker panel",
                                                                                                    "menu");

} // namespace

} // namespace HV
