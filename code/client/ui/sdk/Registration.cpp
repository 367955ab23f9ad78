// The UI toolkit's classes, installed while the library is loaded.
#include "LabelImpl.h"
#include "RadioButtonGroupImpl.h"
#include "SliderImpl.h"
#include "SpacerImpl.h"
#include "TriangularSliderImpl.h"
#include "UIButtonImpl.h"
#include "UIDrawBlockImpl.h"
#include "UIGroupImpl.h"
#include "UIImageImpl.h"
#include "UIManagerImpl.h"
#include "UIPanelImpl.h"
#include "UIWindowImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

// Passed as the last argument by every registration below, so that they all name the same library.
constexpr const char* kLibrary = "ui";

// The two aliases differ only in the factory that is registered; the choice between them is made
// per class in the list below.
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;
template <class T>
using NewEachTime = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

// These objects are never used by name: constructing them is the whole effect, and it happens
// during static initialisation, in the order written here. Constructors they run must not count on
// statics of other source files being ready.
const NewEachTime<UIButtonImpl> sButton(kUIButtonClass, "HV::CUIButton", "UI button", kLibrary);
// The sliders and the spacer create their blocks by this class id and return kFailure from
// createDrawBlock() when they get none.
const NewEachTime<UIDrawBlockImpl> sDrawBlock(kUIDrawBlockClass, "HV::CUIDrawBlock", "UI draw block", kLibrary);
const NewEachTime<UIImageImpl> sImage(kUIImageClass, "HV::CUIImage", "UI button", kLibrary);
const NewEachTime<LabelImpl> sLabel(kUILabelClass, "HV::CUILabel", "UI label", kLibrary);
const NewEachTime<RadioButtonGroupImpl> sRadioGroup(kUIRadioButtonGroupClass, "HV::CUIRadioButtonGroup",
                                                    "Radio button group", kLibrary);
const NewEachTime<SliderImpl> sSlider(kUISliderClass, "HV::CUISlider", "UI slider", kLibrary);
const NewEachTime<TriangularSliderImpl> sTriangularSlider(kUITriangularSliderClass, "HV::CUITriangularSlider",
                                                          "Triangular UI slider", kLibrary);
const NewEachTime<SpacerImpl> sSpacer(kUISpacerClass, "HV::CUISpacer", "UI spacer", kLibrary);
const NewEachTime<UIGroupImpl> sGroup(kUIGroupClass, "HV::CUIGroup", "UI group", kLibrary);
const NewEachTime<UIPanelImpl> sPanel(kUIPanelClass, "HV::CUIPanel", "UI panel", kLibrary);
const NewEachTime<UIWindowImpl> sWindow(kUIWindowClass, "HV::CUIWindow", "UI window", kLibrary);
// The only class here with the singleton factory; the others go through NewEachTime.
const Singleton<UIManagerImpl> sManager(kUIManagerClass, "HV::CUIManager", "UI Manager", kLibrary);

} // namespace

} // namespace HV
