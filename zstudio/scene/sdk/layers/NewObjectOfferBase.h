// The part of a scene handler that offers a new object of one engine class as the
// value of an object property (zsscene/LayerEditors.h, NewObjectOffer): the handler
// answers NewObjectOffer and forwards to a member of this class.
//
//     NewObjectOfferBase mOffer{ZScene::CCamera::kCLSID, "Camera"};
//     ZUtils::Result createObject(Value* value, Entry** out) override { return mOffer.create(value, out); }
#pragma once

#include <string>

#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/UUID.h"

namespace ZStudio {

class NewObjectOfferBase {
public:
    // The class made and the name its objects take after their owner's ("Layer1/Camera").
    NewObjectOfferBase(const ZUtils::UUID& classId, const char* className) : mClassId(classId), mClassName(className) {}

    // Makes the object with the host's create command, its name the owner entry's and
    // the class name, and asks the host to make it the value; both are one undo step,
    // undone together. kFailure when the host made nothing; the value change's failure
    // (the new object taken away again) when the value refuses it.
    ZUtils::Result create(Value* value, Entry** out);
    // "Create a new %s" with the label of the value's description, made once.
    const char* createText(Value* value);

private:
    ZUtils::UUID mClassId;
    std::string mClassName;
    std::string mText;
};

} // namespace ZStudio
