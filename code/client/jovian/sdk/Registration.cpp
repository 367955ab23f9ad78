// The jovian library's classes, installed while the library is loaded.
#include "JovianImpl.h"
#include "JovianRendererImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

constexpr const char* kLibrary = "jovian";

template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;

const Aggregatable<JovianImpl> sJovian(kJovianClass, "HV::CJovian", "Jovian", kLibrary);
const Aggregatable<JovianRendererImpl> sRenderer(kJovianRendererClass, "HV::CJovianRenderer", "Jovian Renderer",
                                                 kLibrary);

} // namespace

} // namespace HV
