// The classes of the input library, installed while the library is loaded.
#include "CompoundAttributes.h"
#include "InputManagerImpl.h"
#include "InputMappingImpl.h"
#include "Win32Impl.h"
#include "zinput/WindowsDevice.h"
#include "zutils/FactoryRegistration.h"

namespace ZInput {

namespace {

// Shared by all the registrations below, which thereby name the same library.
constexpr const char* kLibrary = "zinput";

// For classes whose constructor takes an outer object, so that they can be created as part of
// another one.
template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;

// These objects register through their constructors during static initialisation. Nothing refers
// to them by name, yet removing one uninstalls its class.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<InputManagerImpl>> sManager(
    CInputManager::kCLSID, "ZInput::CInputManager", "Singleton object managing input devices", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<Win32Impl>> sWindowsDevice(kWindowsDeviceClass,
                                                                                          "HV::CWindowsDevice",
                                                                                          "CWindowsDevice", kLibrary);
// The class identifier is the one InputMappingImpl::getPersistentInfo reports, so a stored mapping
// names the class registered here. Its constructor in turn asks for CInputManager, registered
// above.
const Aggregatable<InputMappingImpl> sMapping(CInputMapping::kCLSID, "ZInput::CInputMapping",
                                              "A 'virtual device' which defines a mapping from physical device inputs.",
                                              kLibrary);
// When a stored attribute list is read, an element whose class is not installed is skipped.
// Without one of these registrations, a mapping would still load but lack the attributes of that
// class.
const Aggregatable<ScaleValue> sScale(kScaleValueClass, "ZInput::CScaleValue",
                                      "Calculate a scalar multiple of some attribute", kLibrary);
const Aggregatable<MinValue> sMin(kMinValueClass, "ZInput::CMinValue", "Calculate the minimum of a set of attributes",
                                  kLibrary);
const Aggregatable<MaxValue> sMax(kMaxValueClass, "ZInput::CMaxValue", "Calculate the maximum of a set of attributes",
                                  kLibrary);
const Aggregatable<SumValue> sSum(kSumValueClass, "ZInput::CSumValue", "Calculate the sum of a set of attributes",
                                  kLibrary);
const Aggregatable<VectorValue> sVector(kVectorValueClass, "ZInput::CVectorValue",
                                        "Create a vector attribute from three scalar attributes", kLibrary);
const Aggregatable<BindValue> sBind(kBindValueClass, "ZInput::CBindValue",
                                    "Create a runtime binding to a physical input attribute", kLibrary);

} // namespace

} // namespace ZInput
