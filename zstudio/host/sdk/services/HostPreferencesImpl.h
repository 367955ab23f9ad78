// The host's preferences: the preference manager (changes asked for by the user,
// colours by key, and the registry of preferences by id) and the preference it
// registers, a value of one kind whose value is kept in the user's settings
// (QSettings of the organisation "Halvoran" and the program "zstudio", in the user's
// configuration folder) under the group "preferences" and the preference's key.
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include <QVariant>

#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/PreferencePlugins.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZStudioHost {

// A registered preference. A write of another kind is refused (kInvalidData); a write
// of the value it holds changes nothing; any other write is stored in the settings at
// once and sent as kValueChangedMessage. A change asked for through its ValueChanger
// goes to the preference manager. An object-valued one keeps the object's id and its
// database's path (the setting "<id>:<path>") and reads as the object while that
// database is open, else as no object; an object without an entry, or not of its
// interface, is refused (kInvalidData).
class PreferenceValueImpl final : public ZStudio::ValueComponentBase<ZStudio::Value, ZStudio::ValueChanger> {
public:
    // `initial`: the value to hold first (of the default's kind).
    PreferenceValueImpl(const ZUtils::UUID& id, std::string key, std::string label, ZStudio::Variant* defaultValue,
                        ZStudio::Variant* initial);
    // An object-valued one of the interface, holding what the setting names.
    PreferenceValueImpl(const ZUtils::UUID& id, std::string key, std::string label, const ZUtils::UUID& interfaceId,
                        const std::string& setting);

    const ZUtils::UUID& id() const { return mId; }
    const std::string& key() const { return mKey; }
    const std::string& label() const { return mLabel; }
    uint32_t kind() const { return mKind; }

    ZUtils::Result updateHandlers() override { return mBase.updateHandlers(); }
    ZUtils::Result getValue(ZStudio::Variant** out) override;
    ZUtils::Result setValue(ZStudio::Variant* value) override;
    ZUtils::Result changeValue(ZStudio::Variant* value) override;

private:
    void describe(ZStudio::ControlDesc* description);
    // The object held now (null: none).
    ZUtils::Ptr<ZUtils::Unknown> heldObject() const;
    ZUtils::Result setObject(ZStudio::Variant* value);
    // Stores the setting and tells the value's listeners and handlers.
    void announce(const QVariant& setting);

    ZUtils::UUID mId;
    std::string mKey, mLabel;
    uint32_t mKind;
    ZUtils::Ptr<ZStudio::Variant> mDefault;
    ZUtils::Ptr<ZStudio::Variant> mCurrent;
    // An object-valued preference's interface and object (0: none).
    ZUtils::UUID mInterface{};
    uint32_t mObjectOid = 0;
    std::string mObjectPath;
};

// A plug-in's group of preferences (kPreferenceGroupClass), shown by the Preferences
// dialog under its heading.
class PreferenceGroupImpl final : public ZUtils::Implement<ZStudio::PreferenceGroup> {
public:
    ZUtils::Result setNames(const char* name, const char* section) override;
    ZUtils::Result setTitle(const char* title, const char* tip, const char* help, int32_t option) override;
    const char* getName() override { return mName.c_str(); }
    const char* getSection() override { return mSection.c_str(); }
    const char* getTitle() override { return mTitle.c_str(); }
    const char* getTip() override { return mTip.c_str(); }
    ZUtils::Result addControl(ZStudio::Control* control) override;
    uint32_t getControlCount() override { return static_cast<uint32_t>(mControls.size()); }
    ZUtils::Result getControl(uint32_t index, ZStudio::Control** out) override;

private:
    std::string mName, mSection, mTitle, mTip;
    std::vector<ZUtils::Ptr<ZStudio::Control>> mControls;
};

// Colours are kept for the session; preferences across runs.
class PreferenceManagerImpl final : public ZUtils::Implement<ZStudio::PreferenceManager, ZStudio::PreferenceRegistry> {
public:
    ZUtils::Result changePreference(ZUtils::Unknown* preference, ZStudio::Variant* value) override;
    ZUtils::Result getColour(const char* key, ZMath::Vec4f* out) override;
    ZUtils::Result setColour(const char* key, const ZMath::Vec4f& colour) override;

    ZUtils::Result registerPreference(const ZUtils::UUID& id, const char* key, const char* label,
                                      ZStudio::Variant* defaultValue, ZStudio::Value** out) override;
    ZUtils::Result registerObjectPreference(const ZUtils::UUID& id, const char* key, const char* label,
                                            const ZUtils::UUID& interfaceId, ZStudio::Value** out) override;
    ZUtils::Result findPreference(const ZUtils::UUID& id, ZStudio::Value** out) override;
    uint32_t getPreferenceCount() override { return static_cast<uint32_t>(mPreferences.size()); }
    ZUtils::Result getPreference(uint32_t index, ZStudio::Value** out) override;
    const std::vector<ZUtils::Ptr<PreferenceValueImpl>>& preferences() const { return mPreferences; }

private:
    std::map<std::string, ZMath::Vec4f> mColours;
    std::vector<ZUtils::Ptr<PreferenceValueImpl>> mPreferences;
};

} // namespace ZStudioHost
