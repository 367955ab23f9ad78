// Object value creators: the creator of one engine class offers "Create a new %s" (the
// value's label) in the host's chooser of an object-reference value, and, when picked,
// runs the host's create-object command for the class (naming the new object after the
// owner's entry and the class, "Layer1/Camera") and makes the new object the value
// through the host's undoable value change; the creation and the change are one undo
// step. A handler keeps one creator and hands it to the descriptions of its rows:
//
//     ZUtils::Ptr<ZStudio::StateBlockCreator> mCreator = ZUtils::make<ZStudio::StateBlockCreator>();
//     mBlockDesc = ZStudio::withCreator(makeObjectValueDesc(...), mCreator.get());
#pragma once

#include <stdint.h>

#include <string>

#include "zmessage/Message.h"
#include "zrender/StateBlock.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostValues.h"
#include "zsdescriptions/ObjectValueCreators.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"
#include "zutils/UUID.h"

namespace ZStudio {

// The host's path object (a text value) holding the text, with a reference in `out`;
// kFailure (out null) when the host makes none.
ZUtils::Result createPath(TextValue** out, const char* text);
// A new command context (kCommandContextMessage) with the UUID field and then the
// 32-bit field, with a reference in `out`; kFailure (out null) without the engine's
// message service.
ZUtils::Result makeCommandContextForClass(ZMessage::Message** out, uint32_t uuidField, const ZUtils::UUID& id,
                                          uint32_t valueField, uint32_t value);
// Hands the creator to an object-value description of the host (one that answers
// ObjectValueCreatorHolder); 0, or kNoInterface for another description.
ZUtils::Result setObjectValueCreator(ControlDesc* description, ObjectValueCreator* creator);
// The description, given the creator.
ZUtils::Ptr<ControlDesc> withCreator(ZUtils::Ptr<ControlDesc> description, ObjectValueCreator* creator);

// What every creator shares: the creation of an object of `classId` for the value.
class ObjectValueCreatorCore : public ZUtils::Implement<ObjectValueCreator> {
public:
    explicit ObjectValueCreatorCore(const ZUtils::UUID& classId) : mClassId(classId) {}

    // 0x80000000 (nothing made) when the host describes no such class, its create
    // command fails or the value refuses the new object (the creation is undone);
    // otherwise 0 with the new entry, also when the value cannot be changed.
    ZUtils::Result createObject(Value* value, Entry** out) override;
    // "Create a new %s" with the label of the first value asked that has one.
    const char* getCreateText(Value* value) override;

protected:
    // The name the new object is given: "<owner's name>/<class name>" (none without an
    // owner's name).
    virtual std::string newObjectName(Entry* owner, ClassDesc* classDesc);
    // Told after the object exists and before it becomes the value.
    virtual void onObjectCreated(Value*, Entry*, Entry*) {}

private:
    ZUtils::UUID mClassId;
    ZUtils::String mText;
};

// The creator of objects of the engine class T.
template <class T>
class ObjectValueCreatorBase : public ObjectValueCreatorCore {
public:
    ObjectValueCreatorBase() : ObjectValueCreatorCore(T::kCLSID) {}
};

// The creator of the state blocks that render and mesh objects refer to.
class StateBlockCreator final : public ObjectValueCreatorBase<ZRender::CStateBlock> {};

} // namespace ZStudio
