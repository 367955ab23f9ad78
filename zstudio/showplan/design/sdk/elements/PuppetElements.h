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

class PuppetModeElementImpl final
    : public StandardElementBase<TimeElementBase<TimeElement, PuppetModeElement, ZIO::Persistent,
                                                 TimeElementExecutorFactory, TimeElementExecutor>> {
public:
    static constexpr ZUtils::UUID kCLSID = CPuppetModeElement::kCLSID;

    explicit PuppetModeElementImpl(ZUtils::Unknown* outer) : StandardElementBase(outer) {}

    uint32_t getMode() override { return mMode; }
    ZUtils::Result setMode(uint32_t mode) override;
    ZUtils::Result getPuppet(ZAnimation::Puppet** out) override;
    ZUtils::Result setPuppet(ZAnimation::Puppet* puppet) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    // kFailure without a puppet or a mode; else the puppet's answer to the mode.
    ZUtils::Result resume(Time) override { return start(); }
    ZUtils::Result start() override;
    ZUtils::Result tick(Time) override { return ZUtils::kSuccess; }
    ZUtils::Result stop() override { return ZUtils::kSuccess; }

private:
    uint32_t mMode = kNoMode;
    ZUtils::Ptr<ZAnimation::Puppet> mPuppet;
};

class PuppetStopElementImpl final
    : public StandardElementBase<TimeElementBase<TimeElement, PuppetStopElement, ZIO::Persistent,
                                                 TimeElementExecutorFactory, TimeElementExecutor>> {
public:
    static constexpr ZUtils::UUID kCLSID = CPuppetStopElement::kCLSID;

    explicit PuppetStopElementImpl(ZUtils::Unknown* outer) : StandardElementBase(outer) {}

    bool getStop() override { return mStop; }
    ZUtils::Result setStop(bool stop) override;
    ZUtils::Result getPuppet(ZAnimation::Puppet** out) override;
    ZUtils::Result setPuppet(ZAnimation::Puppet* puppet) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    // kFailure without a puppet; else the puppet's answer.
    ZUtils::Result resume(Time) override { return start(); }
    ZUtils::Result start() override;
    ZUtils::Result tick(Time) override { return ZUtils::kSuccess; }
    ZUtils::Result stop() override { return ZUtils::kSuccess; }

private:
    bool mStop = true;
    ZUtils::Ptr<ZAnimation::Puppet> mPuppet;
};

} // namespace ZShowPlan
