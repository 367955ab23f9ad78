// The application plan elements' classes, installed while the library is loaded.
#include "DateElements.h"
#include "ElementClassDescs.h"
#include "ElementInterfaceDescs.h"
#include "FadeScreenElementImpl.h"
#include "HV1PlayAnimationElementImpl.h"
#include "KeyAnimationCaptureElementImpl.h"
#include "ParentNodeElementImpl.h"
#include "TextElementImpl.h"
#include "zsshowplanbase/ShowPlanLog.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr const char* kLibrary = "showplan";

template <class T>
using OneShared = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;
template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;

// The log category is asked for before any class is installed.
const uint32_t sCategory = ZUtils::LogCategory(ZShowPlan::kShowPlanCategory).id();

const Aggregatable<HV1PlayAnimationElementImpl> sHV1PlayAnimation(HV1PlayAnimationElementImpl::kCLSID,
                                                                  "HV::CHV1PlayAnimationElement",
                                                                  "A timeline element that plays an animation",
                                                                  kLibrary);
const OneShared<HV1PlayAnimationElementDesc> sHV1PlayAnimationInterfaceDesc(HV1PlayAnimationElementDesc::kCLSID,
                                                                            "HV::HV1PlayAnimationElementDescImpl",
                                                                            "HV1PlayAnimationElementDesc", kLibrary);
const OneShared<HV1PlayAnimationElementClassDesc> sHV1PlayAnimationDesc(HV1PlayAnimationElementClassDesc::kCLSID,
                                                                        "HV::CHV1PlayAnimationElementDescImpl",
                                                                        "CHV1PlayAnimationElementDesc", kLibrary);
const Aggregatable<FadeScreenElementImpl> sFadeScreen(FadeScreenElementImpl::kCLSID, "HV::CFadeScreenElement",
                                                      "A timeline element that fades the screen", kLibrary);
const OneShared<FadeScreenElementDesc> sFadeScreenInterfaceDesc(FadeScreenElementDesc::kCLSID,
                                                                "HV::FadeScreenElementDescImpl",
                                                                "FadeScreenElementDesc", kLibrary);
const OneShared<FadeScreenElementClassDesc> sFadeScreenDesc(FadeScreenElementClassDesc::kCLSID,
                                                            "HV::CFadeScreenElementDescImpl", "CFadeScreenElementDesc",
                                                            kLibrary);
const Aggregatable<KeyAnimationCaptureElementImpl> sKeyCapture(
    KeyAnimationCaptureElementImpl::kCLSID, "HV::CKeyAnimationCaptureElement",
    "A timeline element that captures animation keys and plays them back", kLibrary);
const OneShared<KeyAnimationCaptureElementDesc> sKeyCaptureInterfaceDesc(KeyAnimationCaptureElementDesc::kCLSID,
                                                                         "HV::KeyAnimationCaptureElementDescImpl",
                                                                         "KeyAnimationCaptureElementDesc", kLibrary);
const OneShared<KeyAnimationCaptureElementClassDesc> sKeyCaptureDesc(KeyAnimationCaptureElementClassDesc::kCLSID,
                                                                     "HV::CKeyAnimationCaptureElementDescImpl",
                                                                     "CKeyAnimationCaptureElementDesc", kLibrary);
const Aggregatable<ParentNodeElementImpl> sParentNode(ParentNodeElementImpl::kCLSID, "HV::CParentNodeElement",
                                                      "A timeline element that parents a node", kLibrary);
const OneShared<ParentNodeElementDesc> sParentNodeInterfaceDesc(ParentNodeElementDesc::kCLSID,
                                                                "HV::ParentNodeElementDescImpl",
                                                                "ParentNodeElementDesc", kLibrary);
const OneShared<ParentNodeElementClassDesc> sParentNodeDesc(ParentNodeElementClassDesc::kCLSID,
                                                            "HV::CParentNodeElementDescImpl", "CParentNodeElementDesc",
                                                            kLibrary);
const Aggregatable<SetDateElementImpl> sSetDate(SetDateElementImpl::kCLSID, "HV::CSetDateElement",
                                                "A timeline element that sets the date", kLibrary);
const OneShared<SetDateElementDesc> sSetDateInterfaceDesc(SetDateElementDesc::kCLSID, "HV::SetDateElementDescImpl",
                                                          "SetDateElementDesc", kLibrary);
const OneShared<SetDateElementClassDesc> sSetDateDesc(SetDateElementClassDesc::kCLSID, "HV::CSetDateElementDescImpl",
                                                      "CSetDateElementDesc", kLibrary);
const Aggregatable<SetDateSpeedElementImpl> sSetDateSpeed(SetDateSpeedElementImpl::kCLSID, "HV::CSetDateSpeedElement",
                                                          "A timeline element sets the speed of the date.", kLibrary);
const OneShared<SetDateSpeedElementDesc> sSetDateSpeedInterfaceDesc(SetDateSpeedElementDesc::kCLSID,
                                                                    "HV::SetDateSpeedElementDescImpl",
                                                                    "SetDateSpeedElementDesc", kLibrary);
const OneShared<SetDateSpeedElementClassDesc> sSetDateSpeedDesc(SetDateSpeedElementClassDesc::kCLSID,
                                                                "HV::CSetDateSpeedElementDescImpl",
                                                                "CSetDateSpeedElementDesc", kLibrary);
const Aggregatable<TextElementImpl> sText(TextElementImpl::kCLSID, "HV::CTextElement",
                                          "A timeline element that displays text.", kLibrary);
const OneShared<TextElementDesc> sTextInterfaceDesc(TextElementDesc::kCLSID, "HV::TextElementDescImpl",
                                                    "TextElementDesc", kLibrary);
const OneShared<TextElementClassDesc> sTextDesc(TextElementClassDesc::kCLSID, "HV::CTextElementDescImpl",
                                                "CTextElementDesc", kLibrary);

// The tool descriptions' values log in "zstudio".
const uint32_t sToolsCategory = ZUtils::LogCategory("zstudio").id();

} // namespace

} // namespace HV
