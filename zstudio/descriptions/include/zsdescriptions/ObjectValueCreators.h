// Creating the object of an object-reference value from the host's chooser: an editor
// hands a creator to the value's description (ObjectValueCreatorHolder, answered by the
// host's object-value description); the chooser then offers the creator's text beside
// the objects it lists, and picking it asks the creator to make a new object and make
// it the value (one undo step).
//
//     ZUtils::Ptr<ZStudio::ObjectValueCreatorHolder> holder;
//     if (ZUtils::succeeded(holder.query(description.get())))
//         holder->setCreator(creator);   // held by the description
#pragma once

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class Entry;
class Value;

class ObjectValueCreator : public ZUtils::Unknown {
public:
    Z_INTERFACE(ObjectValueCreator, ZUtils::Unknown, "{49C18840-57FF-11DD-A3EA-00FFF7E4FA55}");
    // Makes a new object for the value (an object-reference value of a page) and makes
    // it the value; the new object's entry with a reference (null when the host made
    // none). 0, or 0x80000000 when nothing was made.
    virtual ZUtils::Result createObject(Value* value, Entry** out) = 0;
    // The chooser's text for the creation, UTF-8 owned by the creator (empty: none).
    virtual const char* getCreateText(Value* value) = 0;
};

// An object-value description that offers a creator (held; null: none).
class ObjectValueCreatorHolder : public ZUtils::Unknown {
public:
    Z_INTERFACE(ObjectValueCreatorHolder, ZUtils::Unknown, "{8A4149CC-FF7A-4B8D-AE41-3853900E9AEA}");
    virtual ZUtils::Result setCreator(ObjectValueCreator* creator) = 0;
};

} // namespace ZStudio
