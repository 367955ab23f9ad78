// The change-attribute element ("ZShowPlan::CChangeAttributeElement"): over its time
// it moves one typed attribute of an object from the value it has when the element
// starts to a stored target value, and sets the target when it stops.
#pragma once

#include <stdint.h>

#include "zmessage/Field.h"
#include "zshell/Attribute.h"
#include "zsshowplanbase/StandardElementBase.h"
#include "zsshowplandesign/StandardElements.h"

namespace ZShowPlan {

class ChangeAttributeElementImpl final
    : public StandardElementBase<TaggableElementBase<TaggableElement, ChangeAttributeElement, ZIO::Persistent,
                                                     TimeElementExecutorFactory, TimeElementExecutor>> {
public:
    static constexpr ZUtils::UUID kCLSID = CChangeAttributeElement::kCLSID;

    explicit ChangeAttributeElementImpl(ZUtils::Unknown* outer);

    ZUtils::Result getAttributeProvider(ZShell::AttributeProvider** out) override
    {
        return ZUtils::handOut(mProvider, out);
    }
    ZUtils::Result setAttributeProvider(ZShell::AttributeProvider* provider) override;
    ZUtils::Result getAttributeId(AttributeId* out) override;
    ZUtils::Result setAttributeId(const AttributeId& id) override;
    ZUtils::Result getTargetValue(ZMessage::Field** out) override { return ZUtils::handOut(mTarget, out); }
    ZUtils::Result setTargetValue(ZMessage::Field* value) override { return storeSetting(mTarget, value); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override { return answerVersion1(kCLSID, info); }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    ZUtils::Result resume(Time current) override;
    ZUtils::Result start() override;
    ZUtils::Result tick(Time current) override;
    ZUtils::Result stop() override;

private:
    // The target becomes the chosen attribute's current value (none without one).
    void resetTarget();
    ZUtils::Ptr<ZShell::Attribute> findAttribute();
    void startAt(Time current);

    ZUtils::Ptr<ZShell::AttributeProvider> mProvider;
    AttributeId mId;
    ZUtils::Ptr<ZMessage::Field> mTarget;
    // While running: the attribute and its value at the start.
    ZUtils::Ptr<ZShell::Attribute> mAttribute;
    ZUtils::Ptr<ZMessage::Field> mStartValue;
};

} // namespace ZShowPlan
