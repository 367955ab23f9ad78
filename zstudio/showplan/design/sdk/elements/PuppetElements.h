// The puppet elements: at its start the puppet-mode element ("ZShowPlan::
// CPuppetModeElement") makes sure a puppet runs its machine and asks it for a mode;
// the puppet-stop element ("ZShowPlan::CPuppetStopElement") stops or starts the
// puppet. Both act once (again at a resume); their end changes nothing.
#pragma once

#include <stdint.h>

#include "zanimation/Puppet.h"
#include "zsshowplanbase/StandardElementBase.h"
#include "zsshowplandesign/StandardElements.h"

namespace ZShowPlan {

class PuppetModeElementImpl final : public OnceElementBase<PuppetModeElement> {
public:
    static constexpr ZUtils::UUID kCLSID = CPuppetModeElement::kCLSID;

    explicit PuppetModeElementImpl(ZUtils::Unknown* outer) : OnceElementBase(outer) {}

    uint32_t getMode() override { return mMode; }
    ZUtils::Result setMode(uint32_t mode) override;
    ZUtils::Result getPuppet(ZAnimation::Puppet** out) override;
    ZUtils::Result setPuppet(ZAnimation::Puppet* puppet) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    // kFailure without a puppet or a mode; else the puppet's answer to the mode.
    ZUtils::Result start() override;

private:
    uint32_t mMode = kNoMode;
    ZUtils::Ptr<ZAnimation::Puppet> mPuppet;
};

class PuppetStopElementImpl final : public OnceElementBase<PuppetStopElement> {
public:
    static constexpr ZUtils::UUID kCLSID = CPuppetStopElement::kCLSID;

    explicit PuppetStopElementImpl(ZUtils::Unknown* outer) : OnceElementBase(outer) {}

    bool getStop() override { return mStop; }
    ZUtils::Result setStop(bool stop) override;
    ZUtils::Result getPuppet(ZAnimation::Puppet** out) override;
    ZUtils::Result setPuppet(ZAnimation::Puppet* puppet) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    // kFailure without a puppet; else the puppet's answer.
    ZUtils::Result start() override;

private:
    bool mStop = true;
    ZUtils::Ptr<ZAnimation::Puppet> mPuppet;
};

} // namespace ZShowPlan
