// The value of one draw state of a state block (a row of the state block's page): it
// reads and writes the state through the block of its entry by the type code of the
// state's description (1 bool, 4 int, 6 float, 13 four floats, 15 matrix; others
// read and write nothing), keeps the last value it read, and shows it with the
// description's editor. A choice-described integer state is shown as the choice's
// index (an unsigned variant). A state that the describer calls unsettable is
// read-only. A write that the block adjusts answers 1 and shows what it kept.
#pragma once

#include <stdint.h>

#include <string>

#include "zmessage/Receiver.h"
#include "zsdescriptions/AttrDesc.h"
#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostEntries.h"
#include "zshell/Attribute.h"
#include "zsscene/ShaderObjectEditors.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// A value of one draw state of a state block: the state's id and index (-1: none),
// its display name and its default (not counted; null when none).
class StateValue : public Value {
public:
    Z_INTERFACE(StateValue, Value, "{F1F369A0-DF3E-11DC-A3E9-00FFF7E4FA55}");
    virtual void getStateRef(uint32_t& id, int32_t& index) = 0;
    virtual const char* getName() = 0;
    virtual ZShell::Attribute* getDefault() = 0;
};

class StateValueImpl final : public ValueComponentBase<StateValue, EntryValue, ZMessage::Receiver, ValueChanger> {
public:
    // The entry is not held (it outlives the page); index -1 is no index.
    StateValueImpl(ZUtils::Unknown* outer, Entry* entry, uint32_t id, int32_t index);
    ~StateValueImpl() override;

    ZUtils::Result updateHandlers() override;
    ZUtils::Result getValue(Variant** out) override;
    ZUtils::Result setValue(Variant* value) override;

    void getStateRef(uint32_t& id, int32_t& index) override
    {
        id = mId;
        index = mIndex;
    }
    const char* getName() override { return mName.c_str(); }
    ZShell::Attribute* getDefault() override { return mDefault.get(); }

    ZUtils::Result getEntry(Entry** out) override;
    ZUtils::Result changeValue(Variant* value) override;
    // The host's "entry changed" about the value's entry refreshes it.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override;

    int32_t typeCode() const { return mType; }
    bool hasDesc() const { return mHasDesc; }

private:
    ZUtils::Result readState(ZUtils::Ptr<Variant>& out);
    // 1 when the block kept another value than the variant (which then holds it).
    ZUtils::Result writeState(Variant* value);

    Entry* mEntry;
    uint32_t mId;
    int32_t mIndex;
    int32_t mType = 0;
    bool mHasDesc = false;
    // Integer states shown as a choice's index.
    bool mChoice = false;
    ZUtils::Ptr<Variant> mCached;
    std::string mName;
    ZUtils::Ptr<ZShell::Attribute> mDefault;
};

} // namespace ZStudio
