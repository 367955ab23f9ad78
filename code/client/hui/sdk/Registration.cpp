// The menu system's classes, installed while the library is loaded.
#include "LayoutImpls.h"
#include "hui/Layouts.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

constexpr const char* kLibrary = "hui";

// The objects declared with this alias have static storage, so their constructors register the
// classes during the library's static initialization, before any of its functions need to be
// called.
template <class T>
using NewEachTime = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

// Callers create a layout by the class id from hui/Layouts.h and see only the UILayout interface,
// so the implementation type can change here without touching them.
const NewEachTime<VerticalLayoutImpl> sVertical(kVerticalLayoutClass, "HV::CVerticalLayout", "Vertical Layout",
                                                kLibrary);
const NewEachTime<VerticalGrowLayoutImpl> sVerticalGrow(kVerticalGrowLayoutClass, "HV::CVerticalGrowLayout",
                                                        "Vertical Grow Layout", kLibrary);
const NewEachTime<HorizontalLayoutImpl> sHorizontal(kHorizontalLayoutClass, "HV::CHorizontalLayout",
                                                    "Horizontal Layout", kLibrary);
const NewEachTime<SingleChildLayoutImpl> sSingleChild(kSingleChildLayoutClass, "HV::CSingleChildLayout",
                                                      "Single Child Layout", kLibrary);

} // namespace

} // namespace HV
