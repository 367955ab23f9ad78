// A step that sets the member of one symbol of a keyed container (an object set's
// keyed objects, a sound's named samples), or removes the symbol. It names the
// container, the new member and the former one by entry key (resolved again at every
// run), so that it is kept in the project archive: its stored form is "remove", the
// container's field, the member's field (unless removing), "before" and "symbol", and
// only its own version is read. The step's kind makes the description and the change.
#pragma once

#include <stdint.h>

#include "zsframework/Actions.h"
#include "zsframework/EntryKey.h"

namespace ZStudio {

class KeyedMemberAction : public StoredActionBase<> {
public:
    ZUtils::Result persist(ZIO::Codec* archive, uint32_t version) final;
    ZUtils::Result persistFields(ZIO::Codec* archive, uint32_t version) final;

protected:
    // The names of the container's and the member's fields in the stored form.
    struct FieldNames {
        const char* container;
        const char* member;
    };

    // Made empty to be read from the project archive.
    KeyedMemberAction(const ZUtils::UUID& classId, uint32_t version, int32_t id, FieldNames names);
    // Sets `member` (null: none) as the container's member of the symbol, or removes the
    // symbol (`remove`); the kind fills in the former member.
    KeyedMemberAction(const ZUtils::UUID& classId, uint32_t version, int32_t id, FieldNames names, Entry* container,
                      Entry* member, uint32_t symbol, bool remove);

    EntryKey mContainer;
    EntryKey mMember;
    EntryKey mBefore;
    uint32_t mSymbol = 0;
    bool mRemove = false;

private:
    uint32_t mVersion;
    FieldNames mNames;
};

} // namespace ZStudio
