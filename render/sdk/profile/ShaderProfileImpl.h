// The shader profile (class "ZRender::CShaderProfile"): variables (also offered as
// bool attributes), shader-class entries resolved per type name through candidate
// lists rebuilt only when variables change, the frame's profile renderables and the
// user-defined states declared on the draw device. Stored as version 3.
//
// The stored entries stay in memory beside the usable entries made from them: reading
// them again from the database would also read the variables and renderables back,
// undoing what changed since, and writing would read the object in its own write.
#pragma once

#include <stdint.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "UserStateTable.h"
#include "zattributes/TypedAttributes.h"
#include "zdraw/Renderer.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmessage/Receiver.h"
#include "zrender/Renderable.h"
#include "zrender/ShaderFilter.h"
#include "zrender/ShaderProfile.h"
#include "zshell/Attribute.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace ZRender {

// The part of a shader-class entry that is kept for storage. Its two Ptr members hold counted
// references, so a copy of the entry keeps its filter and class alive on its own.
struct StoredShaderEntry {
    uint32_t name = 0;
    uint32_t typeName = 0;
    uint32_t priority = 0;
    ZUtils::Ptr<ShaderFilter> filter;
    ZUtils::Ptr<ShaderClass> shaderClass;
};

// A stored entry whose class supports the draw device, with its resolution state.
struct UsableShaderEntry {
    // A copy, not a reference into mStored: growth of that vector cannot leave it dangling, but a
    // later change to the stored entry does not show here either.
    StoredShaderEntry entry;
    // True from the start, so a new entry counts as not yet evaluated.
    bool needsEvaluation = true;
    bool prepared = false;
    bool inList = false;
    bool removed = false;
    uint32_t generation = 0;
};

// Being a Renderable itself, the profile is scheduled and rendered through the same calls as the
// renderables it is given. Messages and resetPrepared() only leave flags behind; the work they ask
// for is not done inside those calls.
class ShaderProfileImpl final
    : public ZUtils::ImplementAggregatable<ShaderProfile, Renderable, ZShell::AttributeProvider, ZShell::AttributeOwner,
                                           ZIO::Persistent, ZMessage::Receiver> {
public:
    // Reported by getPersistentInfo(). Versions 1 and 2 have a record shape of their own,
    // LegacyRenderable, so a change to the stored fields needs a new number here and a way to read
    // the old form.
    static constexpr uint32_t kVersion = 3;

    explicit ShaderProfileImpl(ZUtils::Unknown* outer);
    ~ShaderProfileImpl() override;

    ZUtils::Result addVariable(uint32_t symbol, const char* description, bool value) override;
    ZUtils::Result setVariable(uint32_t symbol, bool value) override;
    ZUtils::Result getVariableInfo(uint32_t symbol, bool& value, const char*& description) override;
    ZUtils::Result getVariable(uint32_t symbol, bool& value) override;
    ZUtils::Result getVariables(ZUtils::SymbolIDCollector** out) override;
    ZUtils::Result addShaderClass(uint32_t name, uint32_t typeName, uint32_t priority, ShaderFilter* filter,
                                  ShaderClass* shaderClass) override;
    ZUtils::Result getShaderClass(uint32_t name, uint32_t& typeName, uint32_t& priority, ShaderFilter** filter,
                                  ShaderClass** shaderClass) override;
    ZUtils::Result getShaderClasses(ZUtils::SymbolIDCollector** out) override;
    ZUtils::Result resolveShaderClass(RenderContext* context, ZDraw::Renderer* device, uint32_t typeName,
                                      ShaderClass** shaderClass, ShaderProfileContext** cache) override;
    ZUtils::Result addRenderable(Renderable* renderable) override;
    ZUtils::Result getRenderables(ZUtils::UnknownCollector** out) override;
    ZUtils::Result declareUserState(uint32_t symbol, uint32_t slot, uint32_t type, const char* description) override;
    ZUtils::Result getUserStateInfo(uint32_t symbol, uint32_t slot, uint32_t& type, const char*& description) override;
    ZUtils::Result getUserStates(ZUtils::SymbolPlusSlotCollector** out) override;
    ZUtils::Result setUserState(uint32_t symbol, uint32_t slot, const ZDraw::Matrix4f& value) override;
    ZUtils::Result setUserState(uint32_t symbol, uint32_t slot, const ZDraw::Vec4i& value, const ZDraw::Vec4i& minimum,
                                const ZDraw::Vec4i& maximum) override;
    ZUtils::Result setUserState(uint32_t symbol, uint32_t slot, const ZDraw::Vec4f& value, const ZDraw::Vec4f& minimum,
                                const ZDraw::Vec4f& maximum) override;
    // The argument types choose the overload, and value and bounds must agree: 1.0f with bounds
    // 0.0f and 2.0f lands here, while 1.0f with the integer bounds 0 and 2 is ambiguous with the
    // int32_t form and does not compile.
    ZUtils::Result setUserState(uint32_t symbol, uint32_t slot, float value, float minimum, float maximum) override;
    ZUtils::Result setUserState(uint32_t symbol, uint32_t slot, int32_t value, int32_t minimum,
                                int32_t maximum) override;
    // A lone integer lands here because it converts to bool: 5 passed without bounds arrives as
    // true, not as the number 5.
    ZUtils::Result setUserState(uint32_t symbol, uint32_t slot, bool value) override;
    // The getters fill non-const references, so the caller's variable must have exactly the type
    // of the overload wanted.
    ZUtils::Result getUserState(uint32_t symbol, uint32_t slot, ZDraw::Matrix4f& value) override;
    ZUtils::Result getUserState(uint32_t symbol, uint32_t slot, ZDraw::Vec4i& value, ZDraw::Vec4i& minimum,
                                ZDraw::Vec4i& maximum) override;
    ZUtils::Result getUserState(uint32_t symbol, uint32_t slot, ZDraw::Vec4f& value, ZDraw::Vec4f& minimum,
                                ZDraw::Vec4f& maximum) override;
    ZUtils::Result getUserState(uint32_t symbol, uint32_t slot, float& value, float& minimum, float& maximum) override;
    ZUtils::Result getUserState(uint32_t symbol, uint32_t slot, int32_t& value, int32_t& minimum,
                                int32_t& maximum) override;
    ZUtils::Result getUserState(uint32_t symbol, uint32_t slot, bool& value) override;
    // Only raises a flag: the prepared marks in the entries are untouched when this returns, and
    // several calls in a row leave the same flag as one.
    ZUtils::Result resetPrepared() override { return ZUtils::setMember(mResetPrepared, true); }

    ZUtils::Result scheduleRender(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile,
                                  ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile, uint32_t phase,
                          ZUtils::Unknown* extra) override;

    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override;
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override;
    ZUtils::Result attributeAdded(uint32_t, uint32_t, ZShell::Attribute*) override { return ZUtils::kSuccess; }
    ZUtils::Result attributeRemoved(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CShaderProfile::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message*) override
    {
        // Sender and message are not looked at, so whatever is received marks the profile as out
        // of date. Ten messages in a row leave the same state as one.
        mDirty = true;
        return ZUtils::kSuccess;
    }

    // A variable; its value keeps its place in memory for the profile's life, since
    // its attribute refers to it.
    struct Variable {
        uint32_t symbol = 0;
        std::string description;
        bool value = false;
        ZShell::BoolAttribute* attribute = nullptr; // not counted; told to detach when the profile goes
    };
    // A renderable record of stored versions 1 and 2.
    struct LegacyRenderable {
        // These records carry a phase and a filter beside the renderable. mRenderables has room
        // for the renderable alone, so they are held apart from it.
        uint32_t phase = 0;
        ZUtils::Ptr<ShaderFilter> filter;
        ZUtils::Ptr<Renderable> renderable;
    };

private:
    // The pointer stays good when more variables are added, since each Variable is allocated by
    // itself.
    Variable* findVariable(uint32_t symbol);
    ZUtils::Result attributeOf(Variable& variable, ZShell::Attribute** out);
    // A count and not a bool, so the end of an inner render does not end the outer one: going from
    // 2 to 1 still reads as rendering.
    bool rendering() const { return mNesting != 0; }
    void invalidateRenderables();
    void setPlatformVariables(ZDraw::Renderer* device);
    void buildUsableEntries(ZDraw::Renderer* device);
    void rebuildCandidates(ZDraw::Renderer* device);
    void removeFromCandidates(UsableShaderEntry& entry);
    ZUtils::Result persistVariables(ZIO::Codec* codec);
    void subscribe();

    // When this vector grows it moves the pointers, not the Variables. Holding Variables by value
    // would move their value field and leave an attribute referring to freed memory.
    std::vector<std::unique_ptr<Variable>> mVariables;
    std::vector<StoredShaderEntry> mStored;
    std::vector<ZUtils::Ptr<Renderable>> mRenderables;
    std::vector<LegacyRenderable> mLegacyRenderables;
    UserStateTable mUserStates;

    // Owns the entries that the two maps below point to. Code that holds a shared_ptr copy keeps
    // its entry alive even if this list is rebuilt meanwhile.
    std::vector<std::shared_ptr<UsableShaderEntry>> mUsable;
    // Plain pointers that do not keep their entries alive. When entries leave mUsable, this map
    // and mDependents must drop them too before the next lookup.
    std::map<uint32_t, std::vector<UsableShaderEntry*>> mCandidates;
    std::map<uint32_t, std::vector<UsableShaderEntry*>> mDependents;
    uint32_t mGeneration = 0;
    // The classes whose failure to resolve was told.
    std::set<uint32_t> mUnresolvedReported;
    // Starts true, so a fresh profile counts as out of date without any change having been
    // reported.
    bool mDirty = true;
    bool mResetPrepared = false;
    // Counted, so the device stays alive while it is held here and its address cannot come back as
    // that of a different device.
    ZUtils::Ptr<ZDraw::Renderer> mDeclaredDevice;
    bool mDeclared = false;
    bool mSubscribed = false;
    // Must go up and down in pairs, on failure returns too: one missed decrement leaves
    // rendering() true for good.
    uint32_t mNesting = 0;
};

} // namespace ZRender
