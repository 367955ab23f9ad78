// The change-attribute page's later rows: the attribute walk and names shared by the
// two choosers, the Slot and Attribute combo boxes (IdHandlerImpl and its two kinds),
// the row descriptions, the Target Value read and written in the attribute's type
// (AttrTargetValueImpl: read, getValue, setValue) and its handler that holds the host's
// editor for the kind (AttrTargetHandlerImpl).
#include "AttributeChoosers.h"

#include <QComboBox>
#include <QVBoxLayout>
#include <set>

#include "common/EntryControl.h"
#include "element/ElementActions.h"
#include "zmath/Color.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/ErrorReport.h"
#include "zshell/Attribute.h"
#include "zsshowplandesign/StandardElements.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Symbol.h"

namespace ZShowPlan::ChangeAttributeElementHelpers {

namespace {

// Null when the value is bound to no element. objectOfElement() and keyOf() accept that null, so
// callers chain the three without testing in between.
ZUtils::Ptr<ChangeAttributeElement> elementOf(ZStudio::Value* value)
{
    return ZStudio::entryObject<ChangeAttributeElement>(boundEntry(value).get());
}

// The result code is dropped on purpose of the callers' tests: they look only at whether the
// returned pointer is null.
ZUtils::Ptr<ZShell::AttributeProvider> objectOfElement(ChangeAttributeElement* element)
{
    ZUtils::Ptr<ZShell::AttributeProvider> object;
    if (element)
        element->getAttributeProvider(object.put());
    return object;
}

// Without an element the key keeps what AttributeId's own construction gives it.
AttributeId keyOf(ChangeAttributeElement* element)
{
    AttributeId key;
    if (element)
        element->getAttributeId(&key);
    return key;
}

// The object's attributes that can be set, in the object's order.
std::vector<ZUtils::Ptr<ZShell::Attribute>> writableAttributes(ZShell::AttributeProvider* object)
{
    std::vector<ZUtils::Ptr<ZShell::Attribute>> found;
    ZUtils::Ptr<ZUtils::UnknownCollector> all;
    // A null object, a failed query and a missing collector come out alike, as an empty list, so
    // the boxes then hold just their placeholder.
    if (!object || ZUtils::failed(object->getAttributes(all.put())) || !all)
        return found;
    // The walk ends at the first item that is no attribute.
    ZUtils::forEachItem(all.get(), [&](ZUtils::Unknown* item) {
        ZUtils::Ptr<ZShell::Attribute> attribute;
        if (ZUtils::failed(attribute.query(item)) || !attribute)
            return false;
        // A read-only attribute is left out but the walk goes on; returning false here would cut
        // off the attributes after it.
        if (!attribute->isReadOnly())
            found.push_back(attribute);
        return true;
    });
    return found;
}

// The attribute's name: its symbol's text, then "[slot]" unless the slot is -1.
QString attributeName(uint32_t symbol, uint32_t slot)
{
    ZUtils::CSymbolManager symbols;
    // A symbol without a mapped name is shown in hexadecimal: symbol 0x1f in slot 2 gives
    // "<unknown symbol> (1f)[2]", and without a slot "<unknown symbol> (1f)".
    QString name = symbols && symbols->isMapped(symbol) ? QString::fromUtf8(symbols->name(symbol))
                                                        : QStringLiteral("<unknown symbol> (%1)").arg(symbol, 0, 16);
    if (slot != 0xFFFFFFFFu)
        name += QStringLiteral("[%1]").arg(slot);
    return name;
}

// Lists the writable attributes of one slot, so its content depends on both the object and the
// slot and is refilled when either differs from the last one seen.
class AttrIdHandlerImpl final : public IdHandlerImpl {
public:
    AttrIdHandlerImpl(ZStudio::Value* value, QWidget* parent, const char* key)
        : IdHandlerImpl(value, parent, key, "<unlisted>")
    {
        // The first filling runs here and not in the base constructor, because showValue() calls
        // stale() and list(), which are pure virtual until this class is constructed.
        update();
    }

protected:
    // Besides comparing, this records the object and slot, so a second call with the same
    // arguments returns false. A caller that gets true must refill the box, or the change is lost.
    bool stale(ZShell::AttributeProvider* object, uint32_t slot) override
    {
        const bool changed = object != mObject.get() || slot != mSlot;
        mObject = object;
        mSlot = slot;
        return changed;
    }
    void list(ZShell::AttributeProvider* object, uint32_t slot, std::vector<QString>* texts,
              std::vector<uint32_t>* ids) override
    {
        for (const ZUtils::Ptr<ZShell::Attribute>& attribute : writableAttributes(object))
            if (attribute->getSlot() == slot) {
                // An object without an entry gives empty texts, yet the id is still added: both
                // vectors must grow together, because an item's position is what leads back to its
                // id.
                texts->push_back(ZStudio::findEntry(object) ? attributeName(attribute->getId(), slot) : QString());
                ids->push_back(attribute->getId());
            }
    }
    // Choosing an attribute changes neither the object nor the slot, so kAttributeChosen leaves
    // this list as it is.
    bool followsMessage(uint32_t type) override { return type == kObjectChosen || type == kSlotChosen; }

private:
    ZUtils::Ptr<ZShell::AttributeProvider> mObject;
    // With no object and no slot the first stale() finds no change; the box is still filled then,
    // because showValue() also refills one that holds only the placeholder.
    uint32_t mSlot = 0xFFFFFFFFu;
};

// Lists the slots that occur among the object's writable attributes. They depend on the object
// alone, so the slot passed to stale() and list() is ignored.
class SlotIdHandlerImpl final : public IdHandlerImpl {
public:
    SlotIdHandlerImpl(ZStudio::Value* value, QWidget* parent, const char* key)
        : IdHandlerImpl(value, parent, key, "<choose>")
    {
        update();
    }

protected:
    bool stale(ZShell::AttributeProvider* object, uint32_t) override
    {
        const bool changed = object != mObject.get();
        mObject = object;
        return changed;
    }
    void list(ZShell::AttributeProvider* object, uint32_t, std::vector<QString>* texts,
              std::vector<uint32_t>* ids) override
    {
        // The set only drops repeats; the items keep the order of first appearance. Attributes in
        // slots 2, 0, 2, 1 give the items "2", "0", "1".
        std::set<uint32_t> seen;
        for (const ZUtils::Ptr<ZShell::Attribute>& attribute : writableAttributes(object))
            if (seen.insert(attribute->getSlot()).second) {
                texts->push_back(QString::number(attribute->getSlot()));
                ids->push_back(attribute->getSlot());
            }
    }
    bool followsMessage(uint32_t type) override { return type == kObjectChosen; }

private:
    ZUtils::Ptr<ZShell::AttributeProvider> mObject;
};

// The type numbers mean something only together with the interface id, so both are tested; a null
// message is no page message.
bool isPageMessage(ZMessage::Message* message)
{
    return message && message->getInterfaceId() == ChangeAttributeElement::kIID &&
           (message->getType() == kObjectChosen || message->getType() == kSlotChosen ||
            message->getType() == kAttributeChosen);
}

} // namespace

// Four-float vectors and colours share kVec4Value, so code that must tell them apart has to ask
// the attribute for its own type, as read() and showValue() of the target row do.
uint32_t kindOfAttributeType(uint32_t type)
{
    switch (type) {
    case ZShell::kAttributeBool:
        return ZStudio::kBoolValue;
    case ZShell::kAttributeInt:
        return ZStudio::kIntValue;
    case ZShell::kAttributeUInt:
        return ZStudio::kUIntValue;
    case ZShell::kAttributeFloat:
        return ZStudio::kFloatValue;
    case ZShell::kAttributeVec2f:
        return ZStudio::kVec2Value;
    case ZShell::kAttributeVec3f:
        return ZStudio::kVec3Value;
    case ZShell::kAttributeVec4f:
    case ZShell::kAttributeColor4b:
        return ZStudio::kVec4Value;
    case ZShell::kAttributeQuat4f:
        return ZStudio::kQuatValue;
    // A type without a kind makes read() return a variant with nothing set, for which the target
    // row builds no editor.
    default:
        return ZStudio::kNoValue;
    }
}

ZUtils::Result AttrIdValueDescImpl::createHandler(ZUtils::Unknown*, ZStudio::ControlHandler** out,
                                                  ZStudio::Control* control)
{
    *out = nullptr;
    ZUtils::Ptr<ZStudio::Value> value;
    if (control)
        value.query(control);
    // The host takes the handler's widget into its page.
    QWidget* widget = nullptr;
    // An unknown mode leaves the output null and still reports success, so a caller has to test
    // the pointer and not just the result. A handler that is made passes to the caller with its
    // reference.
    if (mMode == kAttributeMode)
        *out = ZUtils::make<AttrIdHandlerImpl>(value.get(), widget, getName()).detach();
    else if (mMode == kSlotMode)
        *out = ZUtils::make<SlotIdHandlerImpl>(value.get(), widget, getName()).detach();
    return ZUtils::kSuccess;
}

// The placeholder is added at once, so item 0 is never an id, even before the first filling. That
// filling is left to the derived constructors.
IdHandlerImpl::IdHandlerImpl(ZStudio::Value* value, QWidget* parent, const char* key, const char* placeholder)
    : ValueHandlerImpl(value), mBox(new QComboBox(parent)), mPlaceholder(QString::fromUtf8(placeholder))
{
    mBox->setObjectName(QString::fromUtf8(key));
    mBox->addItem(mPlaceholder);
    installPopupHelp(mBox.data());
    // Qt emits activated only for a choice by the user, not for setCurrentIndex(), so showing a
    // value does not write it back. With the box as context, the connection ends when the box
    // does.
    QObject::connect(mBox.data(), &QComboBox::activated, mBox.data(), [this](int index) { onActivated(index); });
    showState();
}

// The QPointer turns null if a Qt parent has already destroyed the box, and deleting null does
// nothing.
IdHandlerImpl::~IdHandlerImpl()
{
    delete mBox.data();
}

// Brings the list up to date first and then selects the value's id, since an id can only be found
// among the items of the current object and slot.
ZUtils::Result IdHandlerImpl::showValue(ZStudio::Variant* value)
{
    if (!mBox)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ChangeAttributeElement> element = elementOf(mValue.get());
    ZUtils::Ptr<ZShell::AttributeProvider> object = objectOfElement(element.get());
    const uint32_t slot = keyOf(element.get()).slot;
    // stale() stands first so that it records the object and slot even when the box holds only its
    // placeholder. An empty list is tried again on later calls, in case attributes have appeared
    // since.
    if (stale(object.get(), slot) || mBox->count() <= 1) {
        // Clearing and refilling moves the current index; the blocker keeps these passing states
        // from being signalled.
        const QSignalBlocker quiet(mBox.data());
        std::vector<QString> texts;
        mIds.clear();
        list(object.get(), slot, &texts, &mIds);
        mBox->clear();
        mBox->addItem(mPlaceholder);
        for (const QString& text : texts)
            mBox->addItem(text);
    }
    // Without a readable number 0xFFFFFFFF is looked up instead, which lands on the placeholder
    // when the list has no such id.
    uint32_t id = 0;
    if (value && ZUtils::succeeded(value->getUInt(&id)))
        selectId(id);
    else
        selectId(0xFFFFFFFFu);
    return ZUtils::kSuccess;
}

ZUtils::Result IdHandlerImpl::showState()
{
    if (mBox && mValue)
        mBox->setEnabled(mValue->isEnabled());
    return ZUtils::kSuccess;
}

// Item 0 is the placeholder, so ids are shifted by one: with ids 7, 9, 12 the id 9 is found at i =
// 1 and selects item 2, while 5 is not found and selects item 0. Among equal ids the first wins.
void IdHandlerImpl::selectId(uint32_t id)
{
    const QSignalBlocker quiet(mBox.data());
    int item = 0;
    for (size_t i = 0; i < mIds.size(); ++i)
        if (mIds[i] == id) {
            item = static_cast<int>(i) + 1;
            break;
        }
    mBox->setCurrentIndex(item);
}

void IdHandlerImpl::onActivated(int index)
{
    if (mShowing || mBusy)
        return;
    // The placeholder stands for no id, so picking it writes nothing; update() puts the box back
    // to the current value. With three ids, indexes 1 to 3 pass and read mIds[0] to mIds[2].
    if (index <= 0 || static_cast<size_t>(index) > mIds.size()) {
        update();
        return;
    }
    ZUtils::Ptr<ZStudio::Variant> chosen = ZStudio::createUIntVariant(mIds[static_cast<size_t>(index) - 1]);
    if (chosen)
        commitValue(chosen.get());
}

// Page messages end here even when this box does not follow them; the base class gets only the
// others.
ZUtils::Result IdHandlerImpl::receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                                      ZMessage::Message* message)
{
    if (isPageMessage(message)) {
        if (followsMessage(message->getType()))
            update();
        return ZUtils::kSuccess;
    }
    return ValueHandlerImpl::receive(service, sender, message);
}

ZUtils::Result AttrTargetValueDescImpl::createHandler(ZUtils::Unknown*, ZStudio::ControlHandler** out,
                                                      ZStudio::Control* control)
{
    ZUtils::Ptr<ZStudio::Value> value;
    if (control)
        value.query(control);
    *out = ZUtils::make<AttrTargetHandlerImpl>(value.get(), nullptr, getName()).detach();
    return ZUtils::kSuccess;
}

AttrTargetValueImpl::AttrTargetValueImpl(ZStudio::Entry* entry, ZStudio::ControlDesc* description)
    : FnValueImplBase(nullptr, entry)
{
    bind(description, true);
    // Reading once up front gives getValue() something to compare with, so the first call does not
    // report a change if the element is still the same. It needs the entry handed to the base.
    mCached = read();
}

AttrTargetValueImpl::~AttrTargetValueImpl()
{
    // Taken off the receivers before the object goes, so that no message is delivered to a
    // destroyed value.
    ZStudio::subscribeReceiver(this, false);
}

// Looked up afresh on each call and not kept, so it follows the element's present object and key.
ZUtils::Ptr<ZShell::Attribute> AttrTargetValueImpl::attribute()
{
    ZUtils::Ptr<ChangeAttributeElement> element = edited<ChangeAttributeElement>();
    ZUtils::Ptr<ZShell::AttributeProvider> object = objectOfElement(element.get());
    ZUtils::Ptr<ZShell::Attribute> found;
    const AttributeId key = keyOf(element.get());
    // A failed lookup is reset to null explicitly, whatever the call left in the pointer; callers
    // test only the pointer.
    if (object && ZUtils::failed(object->getAttribute(key.symbol, key.slot, found.put())))
        found = nullptr;
    return found;
}

ZUtils::Ptr<ZStudio::Variant> AttrTargetValueImpl::read()
{
    ZUtils::Ptr<ZShell::Attribute> chosen = attribute();
    if (!chosen)
        return {};
    ZUtils::Ptr<ZMessage::Field> target;
    // The element needs no null test here: an attribute was found, which takes an object and so an
    // element. The target stays null when the element has none, and the cases below then use
    // defaults.
    edited<ChangeAttributeElement>()->getTargetValue(target.put());
    ZUtils::Ptr<ZStudio::Variant> variant(ZStudio::kVariantClass);
    if (!variant)
        return {};
    switch (kindOfAttributeType(chosen->getType())) {
    case ZStudio::kBoolValue:
        variant->setBool(target ? target->getBool() : true);
        break;
    case ZStudio::kIntValue:
        variant->setInt(target ? target->getInt() : 0);
        break;
    case ZStudio::kUIntValue:
        variant->setUInt(target ? target->getUInt() : 0);
        break;
    case ZStudio::kFloatValue:
        variant->setFloat(target ? target->getFloat() : 0.0f);
        break;
    case ZStudio::kVec2Value: {
        ZMath::Vec2<float> vector(0.0f, 0.0f);
        if (target)
            target->getVec2f(vector);
        variant->setVec2(vector);
        break;
    }
    case ZStudio::kVec3Value: {
        ZMath::Vec3<float> vector(0.0f, 0.0f, 0.0f);
        if (target)
            target->getVec3f(vector);
        variant->setVec3(vector);
        break;
    }
    case ZStudio::kVec4Value: {
        ZMath::Vec4f vector(0.0f, 0.0f, 0.0f, 0.0f);
        // A colour is stored in the field as Color4b but travels in the variant as a four-float
        // vector; setValue() converts it back. If the field gives no colour, the vector stays at
        // zero.
        if (target && chosen->getType() == ZShell::kAttributeColor4b) {
            ZMath::Color4b colour;
            if (ZUtils::succeeded(target->getColor4b(colour)))
                vector = static_cast<ZMath::Vec4f>(colour);
        } else if (target) {
            target->getVec4f(vector);
        }
        variant->setVec4(vector);
        break;
    }
    case ZStudio::kQuatValue: {
        ZMath::Quat4f rotation(0.0f, 0.0f, 0.0f, 1.0f);
        if (target)
            target->getQuat4f(rotation);
        variant->setQuat(rotation);
        break;
    }
    // The variant goes back without a kind, unlike the null pointer for a missing attribute;
    // same() treats both as no value.
    default:
        break;
    }
    return variant;
}

// Compares with the cached value, taking null and a variant of kNoValue as equal. So null against
// an empty cached variant is the same, but null against a cached float is a change.
bool AttrTargetValueImpl::same(ZStudio::Variant* value)
{
    if (!value || !mCached)
        return (!value || value->getType() == ZStudio::kNoValue) &&
               (!mCached || mCached->getType() == ZStudio::kNoValue);
    return value->equals(mCached.get());
}

// Not a plain getter: it reads the element again, replaces the cache and notifies when the value
// has changed since. The output can be null with a successful result, when no attribute is chosen.
ZUtils::Result AttrTargetValueImpl::getValue(ZStudio::Variant** out)
{
    ZUtils::Ptr<ZStudio::Variant> current = read();
    // The comparison must come before the cache is replaced, and the cache before the
    // notification, so that a handler asking for the value from within the notification finds it
    // unchanged and sets off no second one.
    const bool unchanged = same(current.get());
    mCached = current;
    if (!unchanged)
        mBase.notifyValueChanged(current.get());
    *out = current.detach();
    return ZUtils::kSuccess;
}

// Turns the variant into a field of the attribute's own type, hands it to the element and, only on
// success, updates the cache and notifies. Without a value or an attribute the field stays null
// and is passed on as such.
ZUtils::Result AttrTargetValueImpl::setValue(ZStudio::Variant* value)
{
    if (writesIgnored() || same(value))
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZShell::Attribute> chosen = attribute();
    ZUtils::Ptr<ChangeAttributeElement> element = edited<ChangeAttributeElement>();
    if (!element)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZMessage::Field> field;
    // kAttributeColor4b has no case of its own in the switch and is handled by its default, so
    // this bound keeps higher type numbers from being written as colours.
    if (value && chosen && chosen->getType() <= ZShell::kAttributeColor4b &&
        ZUtils::succeeded(field.create(ZMessage::CField::kCLSID)) && field) {
        field->setId(0);
        switch (chosen->getType()) {
        case ZShell::kAttributeBool: {
            bool on = false;
            value->getBool(&on);
            field->setBool(on);
            break;
        }
        case ZShell::kAttributeInt: {
            int32_t number = 0;
            value->getInt(&number);
            field->setInt(number);
            break;
        }
        case ZShell::kAttributeUInt: {
            uint32_t number = 0;
            value->getUInt(&number);
            field->setUInt(number);
            break;
        }
        case ZShell::kAttributeFloat: {
            float number = 0.0f;
            value->getFloat(&number);
            field->setFloat(number);
            break;
        }
        case ZShell::kAttributeVec2f: {
            ZMath::Vec2<float> vector(0.0f, 0.0f);
            value->getVec2(&vector);
            field->setVec2f(vector);
            break;
        }
        case ZShell::kAttributeVec3f: {
            ZMath::Vec3<float> vector(0.0f, 0.0f, 0.0f);
            value->getVec3(&vector);
            field->setVec3f(vector);
            break;
        }
        case ZShell::kAttributeVec4f: {
            ZMath::Vec4f vector(0.0f, 0.0f, 0.0f, 0.0f);
            value->getVec4(&vector);
            field->setVec4f(vector);
            break;
        }
        case ZShell::kAttributeQuat4f: {
            ZMath::Quat4f rotation(0.0f, 0.0f, 0.0f, 1.0f);
            value->getQuat(&rotation);
            field->setQuat4f(rotation);
            break;
        }
        default: {
            // The reverse of read(): the editor's four floats are packed into a Color4b, the form
            // in which the element keeps a colour target.
            ZMath::Vec4f vector(0.0f, 0.0f, 0.0f, 0.0f);
            value->getVec4(&vector);
            field->setColor4b(ZMath::Color4b(vector));
            break;
        }
        }
    }
    const ZUtils::Result result = element->setTargetValue(field.get());
    // On failure the cache stays as it was, so setting the same value again is not dropped by
    // same() but tried anew.
    if (ZUtils::failed(result)) {
        ZStudio::reportError(ZStudio::ErrorLocation(nullptr,
                                                    "zstudio/showplan/designprops/sdk/stdelementchangeattributeprops",
                                                    __LINE__, 2),
                             ZStudio::studioLogCategory(), "Couldn't set ChangeAttributeElement target %u:%s",
                             static_cast<uint32_t>(result), ZUtils::resultToString(static_cast<uint32_t>(result)));
        return result;
    }
    // A null value is cached as an empty variant, so the notification has an object to pass on.
    mCached = value ? ZUtils::Ptr<ZStudio::Variant>(value) : ZUtils::Ptr<ZStudio::Variant>(ZStudio::kVariantClass);
    mBase.notifyValueChanged(mCached.get());
    return result;
}

// Handlers are refreshed only after the element has been read again, so a change made elsewhere
// reaches them too. While kSending is set the reading is skipped, because getValue() can itself
// notify and would start another round inside the running one.
ZUtils::Result AttrTargetValueImpl::updateHandlers()
{
    if (!(mBase.getState() & ZStudio::ValueImplBase::kSending)) {
        // Only the side effects of getValue() are wanted here; the variant itself is dropped.
        ZUtils::Ptr<ZStudio::Variant> current;
        getValue(current.put());
    }
    return mBase.updateHandlers();
}

// The container is the widget the host keeps for the row's whole life, while the editor inside it
// is exchanged. The layout must exist before update(), which can lead to showValue() adding the
// editor to it.
AttrTargetHandlerImpl::AttrTargetHandlerImpl(ZStudio::Value* value, QWidget* parent, const char* key)
    : ValueHandlerImpl(value), mBox(new QWidget(parent)), mKey(key)
{
    mBox->setObjectName(QString::fromUtf8(key));
    installPopupHelp(mBox.data());
    auto* layout = new QVBoxLayout(mBox.data());
    layout->setContentsMargins(0, 0, 0, 0);
    update();
}

AttrTargetHandlerImpl::~AttrTargetHandlerImpl()
{
    // The editor is released while its widget still exists; the container's deletion takes the
    // child widgets with it.
    mEditor = nullptr;
    delete mBox.data();
}

// Builds the editor only when there is none. An existing one is left alone, as it was created for
// mValue itself; receive() has to drop it before another kind can appear. Without a value the
// container stays empty.
ZUtils::Result AttrTargetHandlerImpl::showValue(ZStudio::Variant* value)
{
    if (mEditor || !value || !mBox || value->getType() == ZStudio::kNoValue)
        return ZUtils::kSuccess;
    auto* target = dynamic_cast<AttrTargetValueImpl*>(mValue.get());
    ZUtils::Ptr<ZShell::Attribute> chosen = target ? target->attribute() : nullptr;
    // The variant's kind is kVec4Value for vectors and colours alike, so the attribute's type
    // decides which editor is made.
    const bool colour = chosen && chosen->getType() == ZShell::kAttributeColor4b;
    ZUtils::Ptr<ZStudio::ControlDesc> editor;
    ZUtils::Ptr<ZStudio::ControlDesc> own;
    mValue->getDesc(own.put());
    const char* label = own ? own->getLabel() : "";
    // The inner editor gets a key of its own, apart from the container's: "target" becomes
    // "target:editor".
    const std::string key = std::string(mKey.utf8()) + ":editor";
    switch (value->getType()) {
    case ZStudio::kBoolValue:
        editor = ZStudio::createValueDesc(key.c_str(), label, label, nullptr, 0);
        break;
    case ZStudio::kVec4Value:
        if (colour) {
            ZUtils::Ptr<ZStudio::ValueDesc> colours;
            if (ZUtils::succeeded(colours.create(ZStudio::kColourValueDescClass)) && colours) {
                ZStudio::setNameAndHelp(colours.get(), key.c_str(), label, label, nullptr);
                colours->setLabel(label);
                colours->setOption(1);
                editor = ZUtils::Ptr<ZStudio::ControlDesc>(colours.get());
            }
            // Leaves the switch even if the colour description could not be created; the row then
            // stays without an editor and does not fall back to the plain vector one.
            break;
        }
        [[fallthrough]];
    default:
        editor = ZStudio::createValueDesc(key.c_str(), label, label, nullptr, 1);
        break;
    }
    if (!editor)
        return ZUtils::kSuccess;
    // The editor's widget is taken into the container.
    editor->createHandler(nullptr, mEditor.put(), mValue.get());
    if (mEditor)
        if (auto* widget = static_cast<QWidget*>(mEditor->getWidget())) {
            mBox->layout()->addWidget(widget);
            widget->show();
        }
    return ZUtils::kSuccess;
}

// A page message discards the editor and has a new one built, even if the new attribute is of the
// same type.
ZUtils::Result AttrTargetHandlerImpl::receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                                              ZMessage::Message* message)
{
    if (isPageMessage(message)) {
        // The widget is fetched before mEditor is dropped, as only the handler leads to it.
        // deleteLater() puts the deletion off to the event loop, so a widget whose own signal led
        // here is not destroyed in the middle of it.
        if (mEditor)
            if (auto* widget = static_cast<QWidget*>(mEditor->getWidget()))
                widget->deleteLater();
        // Must precede update(), because showValue() returns at once while an editor is held.
        mEditor = nullptr;
        update();
        return ZUtils::kSuccess;
    }
    return ValueHandlerImpl::receive(service, sender, message);
}

} // namespace ZShowPlan::ChangeAttributeElementHelpers
