// The classes of the application shell, installed when the library is loaded and
// removed when it is unloaded (library "zshell", priority 0).
#include "ApplicationImpl.h"
#include "AttributeImpl.h"
#include "EnumOptionImpl.h"
#include "OptionsImpl.h"
#include "ScalarOptions.h"
#include "TextOptions.h"
#include "Validators.h"
#include "VectorOptions.h"
#include "ZComInput.h"
#include "zshell/Application.h"
#include "zshell/Attribute.h"
#include "zshell/Option.h"
#include "zshell/Options.h"
#include "zshell/Validator.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZShell {

namespace {

// Being constexpr, the name is ready before the constructors of the registration objects below
// run.
constexpr const char* kLibrary = "zshell";

// The default choice for a class here. A class that must be able to live inside an outer object,
// in the COM sense of aggregation, needs the aggregatable factory instead, as AttributeImpl has
// below.
template <class T>
using Plain = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

// The application is the one class here with a singleton factory. Objects in one source file are
// constructed from top to bottom and destroyed in reverse, so this entry is made first and removed
// last.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<ApplicationImpl>> sApplication(CApplication::kCLSID,
                                                                                              "ZShell::CApplication",
                                                                                              "Application", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<AttributeImpl>> sAttribute(CAttribute::kCLSID,
                                                                                             "ZShell::CAttribute",
                                                                                             "Attribute", kLibrary);
const Plain<OptionsImpl> sOptions(COptions::kCLSID, "ZShell::COptions", "Options", kLibrary);
// The constructor of BoolOptionImpl clears requiresValue, so a newly created boolean option
// already works as a switch without further setup.
const Plain<BoolOptionImpl> sBoolOption(CBoolOption::kCLSID, "ZShell::CBoolOption", "BoolOption", kLibrary);
const Plain<StringOptionImpl> sStringOption(CStringOption::kCLSID, "ZShell::CStringOption", "StringOption", kLibrary);
const Plain<IntegerOptionImpl> sIntegerOption(CIntegerOption::kCLSID, "ZShell::CIntegerOption", "IntegerOption",
                                              kLibrary);
const Plain<FloatOptionImpl> sFloatOption(CFloatOption::kCLSID, "ZShell::CFloatOption", "FloatOption", kLibrary);
const Plain<EnumOptionImpl> sEnumOption(CEnumOption::kCLSID, "ZShell::CEnumOption", "EnumOption", kLibrary);
// OptionsImpl creates its own input list directly with new, so this entry plays no part in how the
// inputs are made.
const Plain<StringListOptionImpl> sStringListOption(CStringListOption::kCLSID, "ZShell::CStringListOption",
                                                    "StringListOption", kLibrary);
const Plain<Vec4fOptionImpl> sVec4fOption(CVec4fOption::kCLSID, "ZShell::CVec4fOption", "Vec4fOption", kLibrary);
const Plain<Vec2uiOptionImpl> sVec2uiOption(CVec2uiOption::kCLSID, "ZShell::CVec2uiOption", "Vec2uiOption", kLibrary);
// A validator has an effect only after addValidator() has put it in an option set, and that set
// runs it only in a strict applyArguments() call.
const Plain<MultipleOfTwoValidatorImpl> sMultipleOfTwo(
    CMultipleOfTwoValidator::kCLSID, "ZShell::CMultipleOfTwoValidator",
    "String list option validator to check the list has a number of entries which is a multiple of 2", kLibrary);
const Plain<CountValidatorImpl> sCountValidator(CCountValidator::kCLSID, "ZShell::CCountValidator", "CountValidator",
                                                kLibrary);
const Plain<ExclusiveOptionsImpl> sExclusiveOptions(CExclusiveOptions::kCLSID, "ZShell::CExclusiveOptions",
                                                    "ExclusiveOptions", kLibrary);
// This check and the exclusive one are independent. Adding both over the same options demands
// exactly one of them.
const Plain<AtLeastOneOfOptionsImpl> sAtLeastOneOfOptions(CAtLeastOneOfOptions::kCLSID, "ZShell::CAtLeastOneOfOptions",
                                                          "AtLeastOneOfOptions", kLibrary);
// The provider and the loader are registered under separate identifiers, which are plain constants
// rather than the kCLSID member of a class as above.
const Plain<ZComProvider> sZComProvider(kZComProviderClass, "ZShell::ZComProvider",
                                        "Provides the zcom file MediaHandler", kLibrary);
const Plain<ZComLoader> sZComLoader(kZComLoaderClass, "ZShell::ZComLoader", "A Z com registry file", kLibrary);

} // namespace

} // namespace ZShell
