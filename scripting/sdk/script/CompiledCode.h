// The code unit of a compiled script: its bytecode and the table of names the code
// refers to. Code is verified once, before anything runs: every instruction decodes
// within the buffer, every name reference is in the table, every operand has a known
// kind and constant type, locals are never below the frame base, and every jump and
// code offset lands on the first byte of an instruction.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "Bytecode.h"
#include "IntSteps.h"
#include "zio/Media.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScripting {

class PureIntFunctions;

inline constexpr ZUtils::UUID kScriptClassId = ZUtils::UUID::literal("{050525A0-6DAC-11DC-AB64-0010C64F1AAE}");

// "ZScripting::Script": persistent, so that compiled programs are stored with their
// code and read back without their source. Code read from a stream is verified again
// before anything runs.
class CompiledCode final : public ZUtils::ImplementAggregatable<ZIO::Persistent> {
public:
    explicit CompiledCode(ZUtils::Unknown* outer = nullptr);
    CompiledCode(std::vector<uint8_t> code, std::vector<std::string> names);
    ~CompiledCode() override;

    static constexpr uint32_t kScriptVersion = 1;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kScriptClassId, kScriptVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    // kSuccess when the whole code is well formed; otherwise kInvalidData and the
    // reason with the position of the faulty instruction.
    ZUtils::Result verify();
    bool verified() const { return mVerified; }
    const std::string& fault() const { return mFault; }
    // Whether `offset` is the first byte of an instruction (after verification).
    bool isInstruction(size_t offset) const { return mVerified && instructionAt(offset); }
    // The instruction starting at `offset`, decoded once after verification; null when
    // none starts there. Code never changes once verified, so neither do these.
    const Bytecode::Instruction* instructionAt(size_t offset) const
    {
        return offset < mInstructionAt.size() && mInstructionAt[offset] ? &mInstructions[mInstructionAt[offset] - 1]
                                                                        : nullptr;
    }
    size_t instructionCount() const { return mInstructions.size(); }
    // The index of a decoded instruction of this code, from 0.
    size_t indexOf(const Bytecode::Instruction* instruction) const
    {
        return static_cast<size_t>(instruction - mInstructions.data());
    }
    // The interpreter's verdicts on which of the code's functions compute ints alone,
    // made on first use and kept while the decoded instructions are.
    PureIntFunctions& pureIntFunctions() const
    {
        return mPureIntFunctions ? *mPureIntFunctions : makePureIntFunctions();
    }
    // The int steps of the instructions (see IntSteps), decoded with them.
    const Bytecode::IntSteps& intSteps() const { return mIntSteps; }

    // Where the source came from (may be null) and its modification time when set.
    void setSource(ZIO::MediaObject* media);
    ZIO::MediaObject* source() const { return mSource.get(); }
    uint64_t timestamp() const { return mTimestamp; }
    // The compile flags the code was made with.
    void setFlags(uint32_t flags) { mFlags = flags; }
    uint32_t flags() const { return mFlags; }
    const std::vector<std::string>& names() const { return mNames; }

    const uint8_t* code() const { return mCode.data(); }
    size_t size() const { return mCode.size(); }
    // The name of a reference (1-based); null for 0 or out of range.
    const char* name(uint16_t reference) const
    {
        return reference == 0 || reference > mNames.size() ? nullptr : mNames[reference - 1].c_str();
    }

private:
    bool fail(size_t at, const char* reason);
    PureIntFunctions& makePureIntFunctions() const;
    // Decodes the instructions starting at the marked offsets of well-formed code.
    void decodeInstructions(const std::vector<bool>& starts);
    void forgetInstructions();
    ZUtils::Result persistNames(ZIO::Codec* codec);

    std::vector<uint8_t> mCode;
    std::vector<std::string> mNames;
    ZUtils::Ptr<ZIO::MediaObject> mSource;
    uint64_t mTimestamp = 0;
    uint32_t mFlags = 0;
    // For each code offset, 1 + the index of the instruction starting there, or 0.
    std::vector<uint32_t> mInstructionAt;
    std::vector<Bytecode::Instruction> mInstructions;
    mutable std::unique_ptr<PureIntFunctions> mPureIntFunctions;
    Bytecode::IntSteps mIntSteps;
    bool mVerified = false;
    std::string mFault;
};

} // namespace ZScripting
