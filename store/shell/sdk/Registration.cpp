// The classes of the store shell library, installed when the library is loaded and
// removed when it is unloaded (library "zstoreshell", priority 0).
#include "AttributeBindingImpl.h"
#include "ObjectSetImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZShell {

namespace {

constexpr const char* kLibrary = "zstoreshell";

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<AttributeBindingImpl>> sAttributeBinding(
    CAttributeBinding::kCLSID, "ZShell::CAttributeBinding", "Attribute binding", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ObjectSetImpl>> sObjectSet(CObjectSet::kCLSID,
                                                                                             "ZShell::CObjectSet",
                                                                                             "ObjectSet", kLibrary);

} // namespace

} // namespace ZShell
