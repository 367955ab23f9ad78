// The puppet elements as the editor host lists and shows them: the puppet-mode element
// ("Change Puppet Mode": the Puppet and a Mode combo listing the modes of the puppet's
// machine, with "<none>" and "<start>") and the puppet-stop element ("Stop Puppet
// Animation": the Puppet and Stop). The puppet is the object each element refers to.
#pragma once

#include <QObject>

#include "common/EntryComboHandler.h"
#include "common/EntryControl.h"
#include "common/PlanClassDescOf.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsshowplandesign/StandardElements.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZShowPlan {

namespace StdElemPuppetModeHelpers {

// The Qt face of the mode combo's handler.
class ModeHandlerSS : public QObject {
    Q_OBJECT

protected slots:
    virtual void onModeActivated(int index) = 0;
};

// The mode combo: fills itself from the puppet's machine and sets the chosen mode
// through the host's value change, one undo step per choice.
class ModeHandlerImpl final : public ModeHandlerSS, public EntryComboHandler {
public:
    ModeHandlerImpl(ZUtils::Unknown* parent, ZStudio::Control* control);
    // Fills the combo, then shows the element's mode.
    ZUtils::Result update() override;

protected:
    void onModeActivated(int index) override;

private:
    void fill();
    void select();
};

using ModeDescImpl = EntryControlDesc<ModeHandlerImpl>;

} // namespace StdElemPuppetModeHelpers

class CPuppetModeElementClassDescBase final : public PlanClassDescOf<CPuppetModeElement> {
public:
    CPuppetModeElementClassDescBase();
    static const ZUtils::UUID& classId() { return classIdFor("ZShowPlan::CPuppetModeElement"); }
};

class PuppetModeElementDescImpl final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{74DF55E3-7EA8-11DA-8CCC-00FFC29517CE}");
    PuppetModeElementDescImpl();
    // A set of the host listing the entry of the element's puppet.
    ZUtils::Result getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown* flag, ZUtils::Unknown* reserved,
                                        ZUtils::Unknown** out) override;

private:
    // The Mode combo after the Puppet.
    void addWatchers(ZStudio::InterfaceControlGroup* group,
                     const std::vector<ZUtils::Ptr<ZStudio::Value>>& values) override;
    ZUtils::Ptr<StdElemPuppetModeHelpers::ModeDescImpl> mMode;
};

class CPuppetStopElementClassDescBase final : public PlanClassDescOf<CPuppetStopElement> {
public:
    CPuppetStopElementClassDescBase();
    static const ZUtils::UUID& classId() { return classIdFor("ZShowPlan::CPuppetStopElement"); }
};

class PuppetStopElementDescImpl final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{74DF55E1-7EA8-11DA-8CCC-00FFC29517CE}");
    PuppetStopElementDescImpl();
    ZUtils::Result getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown* flag, ZUtils::Unknown* reserved,
                                        ZUtils::Unknown** out) override;
};

} // namespace ZShowPlan
