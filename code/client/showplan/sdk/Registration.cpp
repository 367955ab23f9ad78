// The application plan elements' classes, installed while the library is loaded.
#include <string>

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

// The three classes of an application element: the element, the description of its
// interface and its class description, registered under names that follow from the
// element's: for "TextElement" the classes "HV::CTextElement", "HV::TextElementDescImpl"
// (described as "TextElementDesc") and "HV::CTextElementDescImpl" ("CTextElementDesc").
template <class Element, class InterfaceDesc, class ClassDesc>
class ElementClasses {
public:
    ElementClasses(const std::string& name, const char* description)
        : mElementName("HV::C" + name), mInterfaceName("HV::" + name + "DescImpl"),
          mInterfaceDescription(name + "Desc"), mClassName("HV::C" + name + "DescImpl"),
          mClassDescription("C" + name + "Desc"),
          mElement(Element::kCLSID, mElementName.c_str(), description, kLibrary),
          mInterface(InterfaceDesc::kCLSID, mInterfaceName.c_str(), mInterfaceDescription.c_str(), kLibrary),
          mClass(ClassDesc::kCLSID, mClassName.c_str(), mClassDescription.c_str(), kLibrary)
    {}

private:
    const std::string mElementName, mInterfaceName, mInterfaceDescription, mClassName, mClassDescription;
    const Aggregatable<Element> mElement;
    const OneShared<InterfaceDesc> mInterface;
    const OneShared<ClassDesc> mClass;
};

const ElementClasses<HV1PlayAnimationElementImpl, HV1PlayAnimationElementDescImpl, CHV1PlayAnimationElementDescImpl>
    sHV1PlayAnimation("HV1PlayAnimationElement", "A timeline element that plays an animation");
const ElementClasses<FadeScreenElementImpl, FadeScreenElementDescImpl, CFadeScreenElementDescImpl> sFadeScreen(
    "FadeScreenElement", "A timeline element that fades the screen");
const ElementClasses<KeyAnimationCaptureElementImpl, KeyAnimationCaptureElementDescImpl,
                     CKeyAnimationCaptureElementDescImpl>
    sKeyCapture("KeyAnimationCaptureElement", "A timeline element that captures animation keys and plays them back");
const ElementClasses<ParentNodeElementImpl, ParentNodeElementDescImpl, CParentNodeElementDescImpl> sParentNode(
    "ParentNodeElement", "A timeline element that parents a node");
const ElementClasses<SetDateElementImpl, SetDateElementDescImpl, CSetDateElementDescImpl> sSetDate(
    "SetDateElement", "A timeline element that sets the date");
const ElementClasses<SetDateSpeedElementImpl, SetDateSpeedElementDescImpl, CSetDateSpeedElementDescImpl> sSetDateSpeed(
    "SetDateSpeedElement", "A timeline element sets the speed of the date.");
const ElementClasses<TextElementImpl, TextElementDescImpl, CTextElementDescImpl> sText(
    "TextElement", "A timeline element that displays text.");

// The tool descriptions' values log in "zstudio".
const uint32_t sToolsCategory = ZUtils::LogCategory("zstudio").id();

} // namespace

} // namespace HV
