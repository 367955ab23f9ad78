#include "HostPreferencesImpl.h"

#include <utility>

#include <QSettings>
#include <QString>
#include <QVariant>

#include "zmessage/Message.h"
#include "zsdescriptions/DescriptionServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zutils/Result.h"

namespace ZStudioHost {

namespace {

bool isPreferenceKind(uint32_t kind)
{
    return kind == ZStudio::Variant::kBool || kind == ZStudio::Variant::kInt || kind == ZStudio::Variant::kUInt ||
           kind == ZStudio::Variant::kFloat || kind == ZStudio::Variant::kText;
}

QSettings userSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Halvoran", "zstudio");
}

QString settingsKey(const std::string& key)
{
    return "preferences/" + QString::fromStdString(key);
}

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
    const QString text = setting.toString();
    bool ok = false;
    switch (kind) {
    case ZStudio::Variant::kBool:
        if (text != "true" && text != "false")
            return false;
        return ZUtils::succeeded(out->setBool(text == "true"));
    case ZStudio::Variant::kInt: {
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
    default:
        return ZUtils::succeeded(out->setText(text.toUtf8().constData()));
    }
}

ZUtils::Ptr<ZStudio::Variant> copyOf(ZStudio::Variant* value)
{
    ZUtils::Ptr<ZStudio::Variant> copy = ZStudio::newVariant();
    if (copy && value)
        copy->assign(value);
    return copy;
}

} // namespace

PreferenceValueImpl::PreferenceValueImpl(const ZUtils::UUID& id, std::string key, std::string label,
                                         ZStudio::Variant* defaultValue, ZStudio::Variant* initial)
    : mId(id), mKey(std::move(key)), mLabel(std::move(label)), mKind(defaultValue->getType()),
      mDefault(copyOf(defaultValue)), mCurrent(copyOf(initial)), mBase(static_cast<ZStudio::Value*>(this))
{
    // A plain value description gives the preference its label and key, as the
    // commands over a preference read them.
    ZUtils::Ptr<ZStudio::ControlDesc> description(ZStudio::kPlainValueDescClass);
    if (description) {
        description->setLabel(mLabel.c_str());
        ZUtils::Ptr<ZStudio::Named> named;
        if (ZUtils::succeeded(named.query(description.get())))
            named->setName(mKey.c_str());
        mBase.setDesc(description.get());
    }
}

ZUtils::Result PreferenceValueImpl::getValue(ZStudio::Variant** out)
{
    *out = copyOf(mCurrent.get()).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result PreferenceValueImpl::setValue(ZStudio::Variant* value)
{
    if (!value || value->getType() != mKind)
        return ZUtils::kInvalidData;
    if (mCurrent->equals(value))
        return ZUtils::kSuccess;
    mCurrent->assign(value);
    QSettings settings = userSettings();
    settings.setValue(settingsKey(mKey), settingOf(mCurrent.get()));
    settings.sync();
    mBase.notifyValueChanged(mCurrent.get());
    mBase.updateHandlers();
    return ZUtils::kSuccess;
}

ZUtils::Result PreferenceValueImpl::changeValue(ZStudio::Variant* value)
{
    ZUtils::Ptr<ZStudio::PreferenceManager> manager(ZStudio::kPreferenceManagerClass);
    if (!manager)
        return ZUtils::kFailure;
    return manager->changePreference(static_cast<ZStudio::Value*>(this), value);
}

ZUtils::Result PreferenceManagerImpl::changePreference(ZUtils::Unknown* preference, ZStudio::Variant* value)
{
    ZUtils::Ptr<ZStudio::Value> written;
    if (!preference || !value || ZUtils::failed(written.query(preference)))
        return ZUtils::kFailure;
    return written->setValue(value);
}

ZUtils::Result PreferenceManagerImpl::getColour(const char* key, ZMath::Vec4f* out)
{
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
    if (found != mColours.end() && found->second == colour)
        return ZUtils::kSuccess;
    mColours[key] = colour;
    ZMessage::CMessage message;
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    if (message && messages) {
        message->setType(ZStudio::kPaletteChangedMessage);
        messages->send(static_cast<ZStudio::PreferenceManager*>(this), nullptr, message.get());
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PreferenceManagerImpl::registerPreference(const ZUtils::UUID& id, const char* key, const char* label,
                                                         ZStudio::Variant* defaultValue, ZStudio::Value** out)
{
    *out = nullptr;
    if (ZUtils::succeeded(findPreference(id, out)))
        return ZUtils::kSuccess;
    if (!key || !*key || !defaultValue || !isPreferenceKind(defaultValue->getType()))
        return ZUtils::kFailure;
    const std::string name = key;
    ZUtils::Ptr<ZStudio::Variant> initial = copyOf(defaultValue);
    if (!initial)
        return ZUtils::kFailure;
    readSetting(userSettings().value(settingsKey(name)), defaultValue->getType(), initial.get());
    ZUtils::Ptr<PreferenceValueImpl> preference =
        ZUtils::make<PreferenceValueImpl>(id, name, label ? label : "", defaultValue, initial.get());
    mPreferences.push_back(preference);
    *out = ZUtils::Ptr<ZStudio::Value>(preference.get()).detach();
    return ZUtils::kSuccess;
}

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
    if (index >= mPreferences.size())
        return ZStudio::raiseIndexError();
    *out = ZUtils::Ptr<ZStudio::Value>(mPreferences[index].get()).detach();
    return ZUtils::kSuccess;
}

} // namespace ZStudioHost
