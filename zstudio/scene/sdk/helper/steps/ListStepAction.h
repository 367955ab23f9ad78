// A step that adds an item to one of a container's lists, or removes it: a scene
// context's node lists, a skin holder's levels of mesh data. Its redo does what the
// step did, its undo the other way round. It names the container and the item by
// entry key (resolved again at every run), so that it is kept in the project archive:
// its stored form begins with "add", "container", "item" and "description", the
// step's own fields follow.
#pragma once

#include <stdint.h>

#include <string>

#include "zsframework/Actions.h"
#include "zsframework/EntryKey.h"
#include "zutils/String.h"

namespace ZStudio {

// "Add %s to %s" or "Remove %s from %s", the item's and then the container's display
// name: the description of a step that adds an item to a container or removes it.
std::string listStepDescription(bool add, Entry* container, Entry* item);

class ListStepAction : public StoredActionBase<> {
public:
    const char* getDescription() override { return mDescription.utf8(); }
    ZUtils::Result redo() override { return run(true); }
    ZUtils::Result undo() override { return run(false); }

    ZUtils::Result persistFields(ZIO::Codec* archive, uint32_t version) final;

protected:
    // What a change of the container came to: `changed` false when it found nothing
    // to change, which then goes unannounced.
    struct Outcome {
        ZUtils::Result result;
        bool changed;
    };

    // Made empty to be read from the project archive.
    ListStepAction(const ZUtils::UUID& classId, uint32_t version);
    // Described by listStepDescription.
    ListStepAction(const ZUtils::UUID& classId, uint32_t version, bool add, Entry* container, Entry* item);

    bool adds() const { return mAdd; }
    // The step's own fields, after the shared ones.
    virtual ZUtils::Result persistOwnFields(ZIO::Codec* archive) = 0;
    // Adds the item to the container (`add`) or removes it.
    virtual Outcome change(Entry* container, Entry* item, bool add) = 0;

private:
    // A container or item that has gone changes nothing; a change that succeeded
    // marks both entries modified, and every change is announced for the container.
    ZUtils::Result run(bool forward);

    bool mAdd = true;
    EntryKey mContainer;
    EntryKey mItem;
    ZUtils::String mDescription;
};

} // namespace ZStudio
