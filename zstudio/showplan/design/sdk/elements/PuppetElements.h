// The puppet elements: at its start the puppet-mode element ("ZShowPlan::
// CPuppetModeElement") makes sure a puppet runs its machine and asks it for a mode;
// the puppet-stop element ("ZShowPlan::CPuppetStopElement") stops or starts the
// puppet. Both act once (again at a resume); their end changes nothing.
#pragma once

#include <stdint.h>

#include "OnceTargetElementBase.h"
#include "zanimation/Puppet.h"
#include "zsshowplandesign/StandardElements.h"

namespace ZShowPlan {

// What both hold: the puppet they act on.
template <class I>
class PuppetElementBase : public OnceTargetElementBase<I, ZAnimation::Puppet> {
public:
    using OnceTargetElementBase<I, ZAnimation::Puppet>::OnceTargetElementBase;

    ZUtils::Result getPuppet(ZAnimation::Puppet** out) override { return this->copyTarget(out); }
    ZUtils::Result setPuppet(ZAnimation::Puppet* puppet) override { return this->setTarget(puppet); }
};

class PuppetModeElementImpl final : public PuppetElementBase<PuppetModeElement> {
public:
    static constexpr ZUtils::UUID kCLSID = CPuppetModeElement::kCLSID;

    explicit PuppetModeElementImpl(ZUtils::Unknown* outer) : PuppetElementBase(outer) {}

    uint32_t getMode() override { return mMode; }
    ZUtils::Result setMode(uint32_t mode) override { return changeSetting(mMode, mode); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override { return answerVersion1(kCLSID, info); }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    // kFailure without a puppet or a mode; else the puppet's answer to the mode.
    ZUtils::Result start() override;

private:
    // The mode asked of another puppet is chosen again.
    void targetReplaced() override { mMode = kNoMode; }

    uint32_t mMode = kNoMode;
};

class PuppetStopElementImpl final : public PuppetElementBase<PuppetStopElement> {
public:
    static constexpr ZUtils::UUID kCLSID = CPuppetStopElement::kCLSID;

    explicit PuppetStopElementImpl(ZUtils::Unknown* outer) : PuppetElementBase(outer) {}

    bool getStop() override { return mStop; }
    ZUtils::Result setStop(bool stop) override { return changeSetting(mStop, stop); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override { return answerVersion1(kCLSID, info); }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    // kFailure without a puppet; else the puppet's answer.
    ZUtils::Result start() override;

private:
    bool mStop = true;
};

} // namespace ZShowPlan
