/*
 * Holds the choice lists of commands and puts the object a context command works on into a
 * message. Each list keeps a selected index, -1 for none, and reports changes of its content
 * through a hook called after the list is updated. The context part stores a field id (the code)
 * and a mode, and the mode decides whether the entry or its engine object is written under that
 * id.
 */
#include "zsframework/CommandBases.h"

#include "zsdescriptions/HostEntries.h"

namespace ZStudio {

// On false the value is left as it was, so the caller sets its default beforehand.
bool contextFlag(ZMessage::Message* context, uint32_t id, bool* value)
{
    ZUtils::Ptr<ZMessage::Field> field;
    if (!context || ZUtils::failed(context->getField(id, field.put())) || !field)
        return false;
    *value = field->getBool();
    return true;
}

void RadioChoices::setStateAt(uint32_t index, bool state)
{
    if (index < count())
        mChoices[index].state = state;
}

void RadioChoices::clear()
{
    mChoices.clear();
    mSelected = -1;
    choicesChanged();
}

void RadioChoices::remove(uint32_t index)
{
    if (index >= count())
        return;
    mChoices.erase(mChoices.begin() + index);
    if (mSelected == static_cast<int32_t>(index))
        mSelected = -1;
    choicesChanged();
}

void RadioChoices::add(ZUtils::Unknown* choice)
{
    mChoices.push_back({ZUtils::Ptr<ZUtils::Unknown>(choice), true});
    choicesChanged();
}

void RadioChoices::insert(uint32_t index, ZUtils::Unknown* choice)
{
    // An index past the end appends: 5 in a list of 3 puts the choice at index 3.
    const auto at = index < count() ? mChoices.begin() + index : mChoices.end();
    mChoices.insert(at, {ZUtils::Ptr<ZUtils::Unknown>(choice), true});
    choicesChanged();
}

// The choice field may carry a variant, which is compared with the choices, or a plain number,
// which is taken as the index itself.
int32_t RadioChoices::indexFor(ZMessage::Message* context) const
{
    ZUtils::Ptr<ZMessage::Field> field;
    if (!context || ZUtils::failed(context->getField(kChoiceField, field.put())) || !field)
        return -1;
    ZUtils::Ptr<Variant> wanted;
    if (ZUtils::failed(field->getObject(Variant::kIID, wanted.putVoid())) || !wanted)
        return field->getInt();
    for (uint32_t i = 0; i < count(); ++i) {
        ZUtils::Ptr<Variant> choice;
        // Choices that are null or offer no Variant are passed over; the first equal one wins.
        if (mChoices[i].choice && ZUtils::succeeded(choice.query(mChoices[i].choice.get())) && choice &&
            choice->equals(wanted.get()))
            return static_cast<int32_t>(i);
    }
    return -1;
}

void TextChoices::setSelectedText(int32_t index)
{
    // With 3 texts, 2 is kept, while 3 or any negative index selects nothing.
    mSelected = index >= 0 && static_cast<uint32_t>(index) < textCount() ? index : -1;
}

void TextChoices::clearTexts()
{
    mTexts.clear();
    mSelected = -1;
    textChoicesChanged();
}

void TextChoices::removeText(uint32_t index)
{
    if (index >= textCount())
        return;
    mTexts.erase(mTexts.begin() + index);
    if (mSelected == static_cast<int32_t>(index))
        mSelected = -1;
    textChoicesChanged();
}

void TextChoices::addText(const char* text)
{
    mTexts.emplace_back(text ? text : "");
    textChoicesChanged();
}

void TextChoices::insertText(uint32_t index, const char* text)
{
    const auto at = index < textCount() ? mTexts.begin() + index : mTexts.end();
    mTexts.emplace(at, text ? text : "");
    textChoicesChanged();
}

ZUtils::Result ContextCommandImplBase::setCode(int32_t code)
{
    mCode = code;
    return ZUtils::kSuccess;
}

ZUtils::Result ContextCommandImplBase::setContextMode(int32_t mode)
{
    mMode = mode;
    return ZUtils::kSuccess;
}

ZUtils::Result ContextCommandImplBase::addObjectContext(ZMessage::Message* message, ZUtils::Unknown* object)
{
    if (!message)
        return ZUtils::kInvalidData;
    ZUtils::Ptr<Entry> entry;
    ZUtils::Ptr<ZUtils::Unknown> engineObject;
    if (object && ZUtils::succeeded(entry.query(object)) && entry)
        entry->getObject(ZUtils::Unknown::kIID, engineObject.putVoid());
    // An object that is no entry, or an entry that yields no engine object, stands for itself.
    if (!engineObject)
        engineObject = object;
    const auto code = static_cast<uint32_t>(mCode);
    switch (mMode) {
    case ContextCommand::kContextEntry:
        // This mode refuses an object that is no entry, where kContextEntryOrObject falls back to
        // the object.
        return entry ? message->addObjectField(code, entry.get()) : ZUtils::kInvalidData;
    case ContextCommand::kContextObject:
        return message->addObjectField(code, engineObject.get());
    case ContextCommand::kContextEntryOrObject:
        return entry ? message->addObjectField(code, entry.get()) : message->addObjectField(code, engineObject.get());
    default:
        return ZUtils::kInvalidData;
    }
}

ZUtils::Result ContextCommandImplBase::addEntryContext(ZMessage::Message* message, Entry* entry)
{
    if (!message)
        return ZUtils::kInvalidData;
    const auto code = static_cast<uint32_t>(mCode);
    switch (mMode) {
    case ContextCommand::kContextEntry:
    case ContextCommand::kContextEntryOrObject:
        // Unlike addObjectContext, a null entry is not refused here but handed on as the field's
        // object.
        return message->addObjectField(code, entry);
    case ContextCommand::kContextObject: {
        ZUtils::Ptr<ZUtils::Unknown> object;
        if (entry)
            entry->getObject(ZUtils::Unknown::kIID, object.putVoid());
        return message->addObjectField(code, object.get());
    }
    default:
        return ZUtils::kInvalidData;
    }
}

} // namespace ZStudio
