/*
 * Describes the change-attribute element to the editor host and builds its page of four rows.
 * Object, Slot and Attribute reach the element through getter and setter pairs, while the target
 * row has a value class of its own. When a page gets its values, addWatchers puts a
 * RepopulatorImpl over them, which subscribes to each and passes a change of one on to the rows
 * after it. The row order in the constructor is therefore part of the logic: the repopulator knows
 * a row by its position alone.
 */
#include "ChangeAttributePage.h"

#include <string>
#include <vector>

#include "classes/PlanClassDescs.h"
#include "common/EntrySet.h"
#include "common/PlanIcons.h"
#include "element/ElementActions.h"
#include "zmessage/Message.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/Subscriptions.h"
#include "zshell/Attribute.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandesignprops/TimeElementHandler.h"

namespace ZShowPlan {

namespace {

using ObjectValue = ZStudio::PtrFnValueImpl<ChangeAttributeElement, ZShell::AttributeProvider>;
using HalfValue = ZStudio::AdaptArgFnValueImpl<ChangeAttributeElement, uint32_t, int>;

// The free getter and setter of one half of the element's attribute id (its symbol or
// its slot), the other half kept.
template <uint32_t AttributeId::*Half>
uint32_t halfOf(int, ChangeAttributeElement* element)
{
    AttributeId key;
    element->getAttributeId(&key);
    return key.*Half;
}

template <uint32_t AttributeId::*Half>
ZUtils::Result setHalf(int, ChangeAttributeElement* element, uint32_t value)
{
    // The whole id is read first because the element takes symbol and slot in one call. With
    // symbol 5 and slot 2 held, writing 3 through the slot half stores symbol 5 and slot 3.
    AttributeId key;
    element->getAttributeId(&key);
    key.*Half = value;
    return element->setAttributeId(key);
}

// Bars moving from one level to another.
const std::vector<const char*> kChangeAttributePicture = {
    "                ", "            ggg ", "           g#g  ", "          g#    ",
    "  rrrr   g#     ", "  r..r  g#      ", "  r..r g#       ", "  r..rg#  bbbb  ",
    "  r..r#   b..b  ", "  r..r    b..b  ", "  r..r    b..b  ", "  r..r    b..b  ",
    "  rrrr    bbbb  ", "################", "                ", "                ",
};

ZStudio::Icon* changeAttributeIcon()
{
    // Built on the first call and held for the rest of the run, so callers get a borrowed pointer
    // and must not release it. Each character used in the picture needs its entry in the colour
    // list, the blank included.
    static const ZUtils::Ptr<ZStudio::Icon> sIcon =
        pictureIcon("zstudio:showplan:changeattribute", kChangeAttributePicture,
                    {"  c None", "# c #000000", ". c #302954", "r c #A71224", "b c #800000", "g c #00AC24"});
    return sIcon.get();
}

} // namespace

CChangeAttributeElementClassDescBase::CChangeAttributeElementClassDescBase()
{
    describeElementClass(*this, "Change Attribute",
                         "A timeline element that changes the attribute of an object over time", changeAttributeIcon());
    addInterfaceId(TaggableElement::kIID);
    addInterfaceId(ChangeAttributeElement::kIID);
}

namespace ChangeAttributeElementHelpers {

// Ends the subscription addValue made for each held value, so that none goes on reporting to a
// destroyed receiver. mValues still holds its references while the loop runs, which keeps the
// pointers valid.
RepopulatorImpl::~RepopulatorImpl()
{
    for (const ZUtils::Ptr<ZStudio::Value>& value : mValues)
        ZStudio::subscribeToSource(this, value.get(), false);
}

// Positions in mValues decide which message receive sends, so values have to be added in page
// order. A null takes no position.
void RepopulatorImpl::addValue(ZStudio::Value* value)
{
    if (!value)
        return;
    // A value given twice is kept once, so that one subscription here is matched by one
    // unsubscription in the destructor.
    for (const ZUtils::Ptr<ZStudio::Value>& held : mValues)
        if (held.get() == value)
            return;
    mValues.emplace_back(value);
    ZStudio::subscribeToSource(this, value, true);
}

// Finds the sender's position and sends the message type of that position to the values behind it.
// A change of the Slot, position 1, sends kSlotChosen to positions 2 and 3 and leaves the Object
// alone.
ZUtils::Result RepopulatorImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message)
{
    ZUtils::Ptr<ZStudio::Value> changed;
    // mBusy drops changes that are reported while the loop below is still telling the later
    // values; without it such a report would start a second round inside the first.
    if (mBusy || !message || message->getType() != ZStudio::kValueChangedMessage || !sender ||
        ZUtils::failed(changed.query(sender)))
        return ZUtils::kSuccess;
    size_t index = 0;
    while (index < mValues.size() && mValues[index].get() != changed.get())
        ++index;
    // Stops two cases: the Target Value at position 3, which has no row after it, and a sender
    // that is not in the list, for which index ends at mValues.size(), 4 on a full page. It also
    // keeps index within the three entries of types.
    if (index >= 3)
        return ZUtils::kSuccess;
    const uint32_t types[] = {kObjectChosen, kSlotChosen, kAttributeChosen};
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    mBusy = true;
    // Without a message service the loop does not run, and a message that cannot be made ends it
    // with break, not return, so that mBusy is cleared either way. Left set, it would silence the
    // repopulator for good.
    for (size_t later = index + 1; messages && later < mValues.size(); ++later) {
        ZMessage::CMessage told;
        if (!told)
            break;
        told->setType(types[index]);
        told->setInterfaceId(ChangeAttributeElement::kIID);
        messages->send(mValues[later].get(), nullptr, told.get());
    }
    mBusy = false;
    return ZUtils::kSuccess;
}

} // namespace ChangeAttributeElementHelpers

ChangeAttributeElementDescImpl::ChangeAttributeElementDescImpl()
{
    using ChangeAttributeElementHelpers::AttrIdValueDescImpl;
    describeInterface(*this, ChangeAttributeElement::kIID, "Change Attribute Element",
                      "An Element that changes the value of an attribute of an object over time.",
                      changeAttributeIcon());
    setGroup(ZStudio::createPageDesc("Change Attribute", nullptr, nullptr,
                                     "zstudio/showplan/design/changeattributeelement"));
    addRow(ZStudio::createObjectValueDesc(kChangeAttributeObjectKey, "Object", "The object to be changed.",
                                          "<H3>Object</H3><P>The object whose attribute is to be changed.</P>",
                                          ZShell::AttributeProvider::kIID, 1, 2),
           ZStudio::bindValue<ObjectValue>(&ChangeAttributeElement::getAttributeProvider,
                                           &ChangeAttributeElement::setAttributeProvider));
    // Slot and Attribute share one description class, and the mode tells them apart. It has to be
    // set before addRow, as std::move gives the pointer away.
    auto slot = ZUtils::make<AttrIdValueDescImpl>(nullptr);
    slot->describe(kChangeAttributeSlotIdKey, "Slot", "The Slot to be changed",
                   "<H3>Slot</H3><P>The slot containing the attribute of the object that is to be changed.</P>");
    slot->setMode(AttrIdValueDescImpl::kSlotMode);
    addRow(std::move(slot), ZStudio::bindValue<HalfValue>(&halfOf<&AttributeId::slot>, &setHalf<&AttributeId::slot>));
    auto attribute = ZUtils::make<AttrIdValueDescImpl>(nullptr);
    attribute->describe(kChangeAttributeAttrIdKey, "Attribute", "The Attribute to be changed",
                        "<H3>Attribute</H3><P>The attribute of the object that is to be changed.</P>");
    attribute->setMode(AttrIdValueDescImpl::kAttributeMode);
    addRow(std::move(attribute),
           ZStudio::bindValue<HalfValue>(&halfOf<&AttributeId::symbol>, &setHalf<&AttributeId::symbol>));
    auto target = ZUtils::make<ChangeAttributeElementHelpers::AttrTargetValueDescImpl>(nullptr);
    target->describe(kChangeAttributeTargetKey, "Target Value", "The target value for the attribute",
                     "<H3>Target Value</H3><P>The value of the attribute will be changed to this value at the end "
                     "of the element. Other other points in the elements execution, an interpolated value between "
                     "the starting value of the attribute and the target value is used.</P>");
    // The target has no getter and setter pair to bind: this factory makes a fresh
    // AttrTargetValueImpl for the entry and description it is given.
    addRow(std::move(target), [](ZStudio::Entry* entry, ZStudio::ControlDesc* description) {
        return ZUtils::Ptr<ZStudio::Value>(
            ZUtils::make<ChangeAttributeElementHelpers::AttrTargetValueImpl>(entry, description));
    });
}

void ChangeAttributeElementDescImpl::addWatchers(ZStudio::InterfaceControlGroup* group,
                                                 const std::vector<ZUtils::Ptr<ZStudio::Value>>& values)
{
    // One repopulator is made per call, so pages do not share mValues or mBusy. The local pointer
    // drops its reference on return, which leaves the group to keep the object alive.
    auto repopulator = ZUtils::make<ChangeAttributeElementHelpers::RepopulatorImpl>();
    for (const ZUtils::Ptr<ZStudio::Value>& value : values)
        repopulator->addValue(value.get());
    group->addValue(repopulator.get());
}

ZUtils::Result ChangeAttributeElementDescImpl::getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown*,
                                                                    ZUtils::Unknown*, ZUtils::Unknown** out)
{
    return referencedObjectOf(object, &ChangeAttributeElement::getAttributeProvider, out);
}

} // namespace ZShowPlan
