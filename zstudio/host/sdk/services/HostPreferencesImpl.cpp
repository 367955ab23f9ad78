/*
 * Preferences live in the manager's list, found by id, and each keeps its own value and its place
 * in the user's settings. Registering reads the stored text once and falls back to the default
 * when it does not fit the kind. A later write goes through setValue, which checks the kind, drops
 * a write that changes nothing, updates the members and then calls announce to store and tell.
 * Object preferences follow the same path but hold only an id and a database path, and look the
 * object up at each read. The manager's colours by key are separate and are not stored.
 */
#include "HostPreferencesImpl.h"

#include <stdlib.h>

#include <string>
#include <utility>

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "EntryManagerImpl.h"
#include "zmessage/Message.h"
#include "zsdescriptions/DescriptionServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zutils/Result.h"

namespace ZStudioHost {

namespace {

// The kinds that settingOf can write and readSetting can read back; a new kind has to be added to
// all three. Objects are absent because registerObjectPreference handles them.
bool isPreferenceKind(uint32_t kind)
{
    return kind == ZStudio::Variant::kBool || kind == ZStudio::Variant::kInt || kind == ZStudio::Variant::kUInt ||
           kind == ZStudio::Variant::kFloat || kind == ZStudio::Variant::kText || kind == ZStudio::Variant::kVec4;
}

QSettings userSettings()
{
    // A QSettings can be neither copied nor moved. Returning the temporary directly builds it in
    // the caller, so it must not become a named local first.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Halvoran", "zstudio");
}

QString settingsKey(const std::string& key)
{
    // QSettings takes the slash as a group separator, so a slash inside the key would open a
    // further group.
    return "preferences/" + QString::fromStdString(key);
}

// The getters fill locals that start at zero, so one that fails without writing yields zero or an
// empty text, not an undefined value.
QVariant settingOf(ZStudio::Variant* value)
{
    bool flag = false;
    int32_t number = 0;
    uint32_t count = 0;
    float real = 0.0f;
    const char* text = nullptr;
    switch (value->getType()) {
    case ZStudio::Variant::kBool:
        value->getBool(&flag);
        return flag;
    case ZStudio::Variant::kInt:
        value->getInt(&number);
        return number;
    case ZStudio::Variant::kUInt:
        value->getUInt(&count);
        return count;
    case ZStudio::Variant::kFloat:
        value->getFloat(&real);
        return real;
    case ZStudio::Variant::kVec4: {
        // A colour: its four components, red first, apart by spaces (nine digits read
        // back as the same float).
        ZMath::Vec4f colour;
        value->getVec4(&colour);
        QStringList parts;
        for (float component : {colour.x, colour.y, colour.z, colour.w})
            parts << QString::number(component, 'g', 9);
        // The colour (0.9, 0.55, 0.1, 1) is stored as "0.899999976 0.550000012 0.100000001 1".
        return parts.join(QLatin1Char(' '));
    }
    default:
        value->getText(&text);
        return QString::fromUtf8(text ? text : "");
    }
}

// The stored setting as a variant of the kind; false (and `out` untouched) when it is
// missing or does not read as the kind.
bool readSetting(const QVariant& setting, uint32_t kind, ZStudio::Variant* out)
{
    if (!setting.isValid())
        return false;
    // Settings read from an INI file come back as text, while a value set in this run may still
    // have its own type. Going through text treats both alike.
    const QString text = setting.toString();
    bool ok = false;
    switch (kind) {
    case ZStudio::Variant::kBool:
        // Only these two words count. Anything else, such as "1", is refused, so the caller keeps
        // its default.
        if (text != "true" && text != "false")
            return false;
        return ZUtils::succeeded(out->setBool(text == "true"));
    case ZStudio::Variant::kInt: {
        // ok turns false for stray characters and for numbers out of range: "3000000000" is
        // refused here but accepted as a kUInt, while "-1" is the other way round.
        const int32_t number = text.toInt(&ok);
        return ok && ZUtils::succeeded(out->setInt(number));
    }
    case ZStudio::Variant::kUInt: {
        const uint32_t count = text.toUInt(&ok);
        return ok && ZUtils::succeeded(out->setUInt(count));
    }
    case ZStudio::Variant::kFloat: {
        const float real = text.toFloat(&ok);
        return ok && ZUtils::succeeded(out->setFloat(real));
    }
    case ZStudio::Variant::kVec4: {
        // Extra spaces do no harm, but three or five numbers are refused. All four are read before
        // `out` is written, so a half-read colour cannot reach it.
        const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != 4)
            return false;
        float components[4];
        for (int i = 0; i < 4; ++i) {
            components[i] = parts[i].toFloat(&ok);
            if (!ok)
                return false;
        }
        return ZUtils::succeeded(
            out->setVec4(ZMath::Vec4f(components[0], components[1], components[2], components[3])));
    }
    default:
        return ZUtils::succeeded(out->setText(text.toUtf8().constData()));
    }
}

// Gives a variant of its own, so later changes to the caller's variant do not reach a preference.
// Null when no variant can be made; a null value gives a fresh one.
ZUtils::Ptr<ZStudio::Variant> copyOf(ZStudio::Variant* value)
{
    ZUtils::Ptr<ZStudio::Variant> copy = ZStudio::newVariant();
    if (copy && value)
        copy->assign(value);
    return copy;
}

} // namespace

// `defaultValue` must not be null, since its type fixes the kind for the preference's whole life;
// registerPreference checks this beforehand.
PreferenceValueImpl::PreferenceValueImpl(const ZUtils::UUID& id, std::string key, std::string label,
                                         ZStudio::Variant* defaultValue, ZStudio::Variant* initial)
    : ValueComponentBase(nullptr), mId(id), mKey(std::move(key)), mLabel(std::move(label)),
      mKind(defaultValue->getType()), mDefault(copyOf(defaultValue)), mCurrent(copyOf(initial))
{
    // A plain value description (a colour's for a colour) gives the preference its label
    // and key, as the commands over a preference read them.
    ZUtils::Ptr<ZStudio::ControlDesc> description(mKind == ZStudio::Variant::kVec4 ? ZStudio::kColourValueDescClass
                                                                                   : ZStudio::kPlainValueDescClass);
    describe(description.get());
}

// The setting is only taken apart here. The object is not looked up, because its database may not
// be open yet.
PreferenceValueImpl::PreferenceValueImpl(const ZUtils::UUID& id, std::string key, std::string label,
                                         const ZUtils::UUID& interfaceId, const std::string& setting)
    : ValueComponentBase(nullptr), mId(id), mKey(std::move(key)), mLabel(std::move(label)),
      mKind(ZStudio::Variant::kObject), mInterface(interfaceId)
{
    mDefault = ZStudio::newVariant();
    if (mDefault)
        mDefault->setObject(nullptr);
    // The object's id, a colon and its database's path.
    const size_t colon = setting.find(':');
    // Without a colon, or with nothing before it, the preference starts with no object; a setting
    // not yet stored ends up here too.
    if (colon != std::string::npos && colon > 0) {
        char* end = nullptr;
        const unsigned long oid = strtoul(setting.c_str(), &end, 10);
        // The number must end exactly at the first colon: "17:/data/a.db" gives 17 and
        // "/data/a.db", while "17x:/data/a.db" is refused. Later colons stay in the path. The
        // upper bound keeps the cast from cutting off digits where unsigned long is wider than 32
        // bits.
        if (end == setting.c_str() + colon && oid <= UINT32_MAX) {
            mObjectOid = static_cast<uint32_t>(oid);
            mObjectPath = setting.substr(colon + 1);
        }
    }
    // Its description offers the objects of the interface.
    ZUtils::Ptr<ZStudio::ObjectValueDesc> description(ZStudio::kObjectValueDescClass);
    ZUtils::Ptr<ZStudio::ObjectFilter> filter;
    if (description && ZUtils::succeeded(filter.create(ZStudio::kObjectFilterClass)) && filter) {
        filter->setInterfaceId(interfaceId);
        filter->setOption(0);
        description->setFilter(filter.get());
    }
    // Stays null when the description could not be made, which describe accepts: the preference
    // then works without one.
    ZUtils::Ptr<ZStudio::ControlDesc> control;
    if (description)
        control.query(description.get());
    describe(control.get());
}

// Fills in the label and the key before mBase gets the description. A description that cannot be
// named is still used, with its label alone.
void PreferenceValueImpl::describe(ZStudio::ControlDesc* description)
{
    if (!description)
        return;
    description->setLabel(mLabel.c_str());
    ZUtils::Ptr<ZStudio::Named> named;
    if (ZUtils::succeeded(named.query(description)))
        named->setName(mKey.c_str());
    mBase.setDesc(description);
}

ZUtils::Ptr<ZUtils::Unknown> PreferenceValueImpl::heldObject() const
{
    EntryManagerImpl* entries = hostEntries();
    // Ids are compared only within the same database, since another one may use the same number.
    // With 17 held for "/data/a.db", object 17 of "/data/b.db" is not taken for it.
    if (!mObjectOid || !entries || entries->path() != mObjectPath)
        return nullptr;
    for (const ZUtils::Ptr<EntryImpl>& entry : entries->entries()) {
        ZUtils::Ptr<ZUtils::Unknown> object;
        // An entry with the right id whose object lacks the interface is passed over, and the
        // result is then no object.
        if (entry->oid() == mObjectOid && ZUtils::succeeded(entry->getObject(mInterface, object.putVoid())))
            return object;
    }
    return nullptr;
}

ZUtils::Result PreferenceValueImpl::getValue(ZStudio::Variant** out)
{
    // The caller gets a copy, so changing it leaves the preference alone; a new value has to come
    // through setValue.
    if (mKind != ZStudio::Variant::kObject) {
        *out = copyOf(mCurrent.get()).detach();
        return *out ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Ptr<ZStudio::Variant> held = ZStudio::newVariant();
    // Looked up at each read: the same preference gives no object while its database is closed and
    // the object again once it is open. Having no object is still a success.
    if (held)
        held->setObject(heldObject().get());
    *out = held.detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result PreferenceValueImpl::setValue(ZStudio::Variant* value)
{
    // The kinds must match exactly; a kInt is not converted for a kFloat preference.
    if (!value || value->getType() != mKind)
        return ZUtils::kInvalidData;
    if (mKind == ZStudio::Variant::kObject)
        return setObject(value);
    // Leaves before announce, so an equal value is neither stored nor sent. This also stops
    // listeners that write back the value they were just told.
    if (mCurrent->equals(value))
        return ZUtils::kSuccess;
    mCurrent->assign(value);
    announce(settingOf(mCurrent.get()));
    return ZUtils::kSuccess;
}

ZUtils::Result PreferenceValueImpl::setObject(ZStudio::Variant* value)
{
    // `answered` only serves to test that the object has the interface; the object itself is not
    // kept.
    ZUtils::Ptr<ZUtils::Unknown> object, answered;
    value->getObject(object.put());
    uint32_t oid = 0;
    std::string path;
    // A variant without an object skips the checks and leaves id 0 and no path, which clears the
    // preference.
    if (object) {
        EntryManagerImpl* entries = hostEntries();
        ZUtils::Ptr<ZStudio::Entry> entry;
        // Every check comes before the members change, so a refused object leaves the held one in
        // place.
        if (!entries || ZUtils::failed(object->queryInterface(mInterface, answered.putVoid())) ||
            ZUtils::failed(entries->findEntry(object.get(), entry.put())) || !entry)
            return ZUtils::kInvalidData;
        oid = static_cast<EntryImpl*>(entry.get())->oid();
        path = entries->path();
    }
    // Compares what is kept, not what a read gives. While the database is closed the value reads
    // as no object, yet writing no object is still a change and clears the kept id and path.
    if (oid == mObjectOid && path == mObjectPath)
        return ZUtils::kSuccess;
    mObjectOid = oid;
    mObjectPath = path;
    // Object 17 of "/data/a.db" is stored as "17:/data/a.db", the form the constructor takes
    // apart. No object is stored as a text without a colon.
    announce(oid ? QString::fromStdString(std::to_string(oid) + ":" + path) : QString());
    return ZUtils::kSuccess;
}

// The members must hold the new value before this is called, because getValue reads them for the
// message. The setting is written out by sync() before any listener runs, and the handlers are
// updated last.
void PreferenceValueImpl::announce(const QVariant& setting)
{
    QSettings settings = userSettings();
    settings.setValue(settingsKey(mKey), setting);
    settings.sync();
    ZUtils::Ptr<ZStudio::Variant> now;
    getValue(now.put());
    mBase.notifyValueChanged(now.get());
    mBase.updateHandlers();
}

ZUtils::Result PreferenceValueImpl::changeValue(ZStudio::Variant* value)
{
    ZUtils::Ptr<ZStudio::PreferenceManager> manager(ZStudio::kPreferenceManagerClass);
    if (!manager)
        return ZUtils::kFailure;
    // The manager comes back to this object's setValue, so a change asked for by the user meets
    // the same checks as a direct write.
    return manager->changePreference(static_cast<ZStudio::Value*>(this), value);
}

ZUtils::Result PreferenceManagerImpl::changePreference(ZUtils::Unknown* preference, ZStudio::Variant* value)
{
    ZUtils::Ptr<ZStudio::Value> written;
    // A missing value fails here with kFailure, before setValue could answer kInvalidData.
    if (!preference || !value || ZUtils::failed(written.query(preference)))
        return ZUtils::kFailure;
    return written->setValue(value);
}

ZUtils::Result PreferenceManagerImpl::getColour(const char* key, ZMath::Vec4f* out)
{
    // A null key counts as an unknown one. In both cases `out` is left as it was.
    auto found = key ? mColours.find(key) : mColours.end();
    if (found == mColours.end())
        return ZUtils::kFailure;
    *out = found->second;
    return ZUtils::kSuccess;
}

ZUtils::Result PreferenceManagerImpl::setColour(const char* key, const ZMath::Vec4f& colour)
{
    if (!key)
        return ZUtils::kFailure;
    auto found = mColours.find(key);
    // The key is looked up with find because operator[] would add a missing one. A key's first
    // colour is therefore always sent, even one with all components zero.
    if (found != mColours.end() && found->second == colour)
        return ZUtils::kSuccess;
    mColours[key] = colour;
    // The same message type that the host palette sends, here with the manager as its sender.
    ZStudio::sendHostMessage(static_cast<ZStudio::PreferenceManager*>(this), ZStudio::kPaletteChangedMessage);
    return ZUtils::kSuccess;
}

ZUtils::Result PreferenceManagerImpl::registerPreference(const ZUtils::UUID& id, const char* key, const char* label,
                                                         ZStudio::Variant* defaultValue, ZStudio::Value** out)
{
    *out = nullptr;
    // The first registration of an id wins: a later one gets the same preference, and its key,
    // label and default are ignored. The lookup also sets `out` to null, which the failures below
    // rely on.
    if (ZUtils::succeeded(findPreference(id, out)))
        return ZUtils::kSuccess;
    if (!key || !*key || !defaultValue || !isPreferenceKind(defaultValue->getType()))
        return ZUtils::kFailure;
    const std::string name = key;
    ZUtils::Ptr<ZStudio::Variant> initial = copyOf(defaultValue);
    if (!initial)
        return ZUtils::kFailure;
    // The result can be ignored because `initial` already holds the default and a failed read
    // leaves it so. With a kInt default of 5, a stored "abc" gives 5 and a stored "8" gives 8.
    readSetting(userSettings().value(settingsKey(name)), defaultValue->getType(), initial.get());
    ZUtils::Ptr<PreferenceValueImpl> preference =
        ZUtils::make<PreferenceValueImpl>(id, name, label ? label : "", defaultValue, initial.get());
    // The list keeps its own reference, so the preference lives on after the caller releases the
    // one it gets.
    mPreferences.push_back(preference);
    *out = ZUtils::Ptr<ZStudio::Value>(preference.get()).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result PreferenceManagerImpl::registerObjectPreference(const ZUtils::UUID& id, const char* key,
                                                               const char* label, const ZUtils::UUID& interfaceId,
                                                               ZStudio::Value** out)
{
    *out = nullptr;
    // Goes by the id alone, so a preference already registered under it is returned whatever its
    // kind or interface.
    if (ZUtils::succeeded(findPreference(id, out)))
        return ZUtils::kSuccess;
    if (!key || !*key)
        return ZUtils::kFailure;
    const std::string name = key;
    // A setting that is missing becomes an empty text, which the constructor reads as no object.
    const std::string setting = userSettings().value(settingsKey(name)).toString().toStdString();
    ZUtils::Ptr<PreferenceValueImpl> preference =
        ZUtils::make<PreferenceValueImpl>(id, name, label ? label : "", interfaceId, setting);
    mPreferences.push_back(preference);
    *out = ZUtils::Ptr<ZStudio::Value>(preference.get()).detach();
    return ZUtils::kSuccess;
}

// Hands out a new reference on success and null otherwise. The registering methods use it to keep
// ids unique in the list.
ZUtils::Result PreferenceManagerImpl::findPreference(const ZUtils::UUID& id, ZStudio::Value** out)
{
    *out = nullptr;
    for (const ZUtils::Ptr<PreferenceValueImpl>& preference : mPreferences) {
        if (preference->id() == id) {
            *out = ZUtils::Ptr<ZStudio::Value>(preference.get()).detach();
            return ZUtils::kSuccess;
        }
    }
    return ZUtils::kFailure;
}

ZUtils::Result PreferenceManagerImpl::getPreference(uint32_t index, ZStudio::Value** out)
{
    *out = nullptr;
    // Indexes follow the order of registration. The list only grows, so an index once valid keeps
    // naming the same preference.
    if (index >= mPreferences.size())
        return ZStudio::raiseIndexError();
    *out = ZUtils::Ptr<ZStudio::Value>(mPreferences[index].get()).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result PreferenceGroupImpl::setNames(const char* name, const char* section)
{
    // Null becomes an empty text, so the getters can return c_str() and never null.
    mName = name ? name : "";
    mSection = section ? section : "";
    return ZUtils::kSuccess;
}

// The dialog shows no help page and no options of a group.
ZUtils::Result PreferenceGroupImpl::setTitle(const char* title, const char* tip, const char*, int32_t)
{
    mTitle = title ? title : "";
    mTip = tip ? tip : "";
    return ZUtils::kSuccess;
}

ZUtils::Result PreferenceGroupImpl::addControl(ZStudio::Control* control)
{
    if (!control)
        return ZUtils::kInvalidData;
    // Controls keep the order in which they were added, and one added twice is listed twice.
    mControls.emplace_back(control);
    return ZUtils::kSuccess;
}

ZUtils::Result PreferenceGroupImpl::getControl(uint32_t index, ZStudio::Control** out)
{
    *out = nullptr;
    // An index past the end is a plain kFailure here, whereas getPreference raises an index error.
    if (index >= mControls.size())
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<ZStudio::Control>(mControls[index]).detach();
    return ZUtils::kSuccess;
}

} // namespace ZStudioHost
