// What is where: variables and their attributes; shader-class entries; resolution
// (candidate lists, platform variables, the callers' caches); renderables and
// scheduling; user states; the stored form.
#include "ShaderProfileImpl.h"

#include <algorithm>

#include "CachedShaderEntry.h"
#include "RenderLog.h"
#include "ShaderSupport.h"
#include "StoredForms.h"
#include "UserStateAccess.h"
#include "zmessage/MessageManager.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderManager.h"
#include "zrender/Shader.h"
#include "zutils/CollectObjects.h"
#include "zutils/EnumWalk.h"

namespace ZRender {

namespace {

// The phase the profile queues itself in: after every other phase of the frame.
constexpr uint32_t kProfilePhase = 0xFFFFFFFEu;
// The message the draw device sends after it has released its device objects.
constexpr uint32_t kDeviceMessage = 7;

// The renderer interfaces of the newer draw-driver generations, asked for by id only.
constexpr ZUtils::UUID kDX10RendererId = ZUtils::UUID::literal("{CF38A06B-381D-11DB-BFDA-0003C923BD89}");
constexpr ZUtils::UUID kDX11RendererId = ZUtils::UUID::literal("{C3AE486A-EE68-11DF-A76F-90FBA6984601}");

// The Direct3D 9 renderer's shader versions (no driver of this system answers it).
class DX9Renderer : public ZUtils::Unknown {
public:
    Z_INTERFACE(DX9Renderer, ZUtils::Unknown, "{FCF1A7DC-81DD-11D9-8F3A-0003C923BD89}");
    virtual ZUtils::Result getShaderVersions(uint32_t& vertexShader, uint32_t& pixelShader) = 0;
};

// Asks whether an object offers an interface without using it. A successful query hands over a
// reference, which is released at once so that the test leaves the count as it was.
bool answers(ZUtils::Unknown* object, const ZUtils::UUID& iid)
{
    ZUtils::Unknown* answer = nullptr;
    if (ZUtils::failed(object->queryInterface(iid, reinterpret_cast<void**>(&answer))) || !answer)
        return false;
    answer->release();
    return true;
}

// One routine serves reading and writing, so the field names and their order here are the stored
// form. It stops at the first failure and then leaves the group unclosed, passing the error up.
ZUtils::Result codeShaderEntry(ZIO::Codec* codec, StoredShaderEntry& entry)
{
    ZUtils::Result result = codec->beginGroup("shaderEntry");
    if (ZUtils::succeeded(result))
        result = codec->codeSymbol("name", &entry.name);
    if (ZUtils::succeeded(result))
        result = codec->codeSymbol("typeName", &entry.typeName);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("priority", &entry.priority);
    if (ZUtils::succeeded(result))
        result = codeObjectField(codec, "filter", entry.filter);
    if (ZUtils::succeeded(result))
        result = codeObjectField(codec, "sclass", entry.shaderClass);
    return ZUtils::succeeded(result) ? codec->endGroup("shaderEntry") : result;
}

} // namespace

ShaderProfileImpl::ShaderProfileImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

ShaderProfileImpl::~ShaderProfileImpl()
{
    // User states were put on one particular device by scheduleRender, so they are taken off that
    // same device, and only if that ever happened.
    if (mDeclared && mDeclaredDevice)
        removeUserStatesFrom(mUserStates, mDeclaredDevice.get());
    // The subscription was made with a plain pointer to this object, so it must end before the
    // object does.
    if (mSubscribed) {
        ZMessage::CMessageManager messages;
        if (messages)
            messages->unsubscribeFiltered(nullptr, static_cast<ZMessage::Receiver*>(this), kDeviceMessage, 0,
                                          &ZDraw::Renderer::kIID);
    }
    // An attribute can outlive the profile in a caller's hands. It was made with pointers to the
    // variable's value and to this owner, so it is cut loose before both are gone.
    for (auto& variable : mVariables)
        if (variable->attribute)
            variable->attribute->detach();
}

// Variables ---------------------------------------------------------------------------

ShaderProfileImpl::Variable* ShaderProfileImpl::findVariable(uint32_t symbol)
{
    for (auto& variable : mVariables)
        if (variable->symbol == symbol)
            return variable.get();
    return nullptr;
}

ZUtils::Result ShaderProfileImpl::addVariable(uint32_t symbol, const char* description, bool value)
{
    // The set of variables is fixed while a frame is being scheduled and drawn, so that entries
    // chosen within it rest on the same values.
    if (rendering())
        return ZUtils::raiseError(ZUtils::kFailure, "Can't add variables during rendering", renderCategory().id());
    if (findVariable(symbol))
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, renderCategory().id(), "Variable '%s' already exists",
                                   textOf(symbol));
    // Each variable has its own allocation, so its address stays the same when mVariables grows.
    // Attributes rely on this, as they point at the value inside.
    auto variable = std::make_unique<Variable>();
    variable->symbol = symbol;
    variable->description = description ? description : "";
    variable->value = value;
    mVariables.push_back(std::move(variable));
    markModified(static_cast<ShaderProfile*>(this));
    invalidateRenderables();
    mDirty = true;
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderProfileImpl::setVariable(uint32_t symbol, bool value)
{
    if (rendering())
        return ZUtils::raiseError(ZUtils::kFailure, "Can't set variables during rendering", renderCategory().id());
    Variable* variable = findVariable(symbol);
    // Fails quietly, without raising an error. setPlatformVariables depends on this, since it sets
    // names that a profile need not have.
    if (!variable)
        return ZUtils::kInvalidData;
    // Setting the same value again costs nothing. Without this test, the platform variables would
    // invalidate the renderables and mark the profile dirty at each call. It also ends the round
    // trip when attributeChanged passes on a value that is already stored.
    if (variable->value == value)
        return ZUtils::kSuccess;
    // Once an attribute exists, the change goes through it instead of straight into the variable,
    // so that the attribute takes part in it.
    if (variable->attribute)
        return variable->attribute->setBool(value);
    variable->value = value;
    // The null attribute tells attributeChanged that the value is already in place and must not be
    // fetched and set again.
    return attributeChanged(symbol, 0, nullptr);
}

ZUtils::Result ShaderProfileImpl::getVariableInfo(uint32_t symbol, bool& value, const char*& description)
{
    Variable* variable = findVariable(symbol);
    if (!variable)
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, renderCategory().id(), "Variable '%s' does not exist",
                                   textOf(symbol));
    // The description pointer is into the variable's own string and holds until that variable is
    // dropped or read anew from storage.
    value = variable->value;
    description = variable->description.c_str();
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderProfileImpl::getVariable(uint32_t symbol, bool& value)
{
    const char* description = nullptr;
    return getVariableInfo(symbol, value, description);
}

ZUtils::Result ShaderProfileImpl::getVariables(ZUtils::SymbolIDCollector** out)
{
    std::vector<uint32_t> symbols;
    for (auto& variable : mVariables)
        symbols.push_back(variable->symbol);
    return collectSymbols(symbols, out);
}

// Makes the attribute of a variable on first request and hands out the same one while it lives.
// The variable holds it by plain pointer and owns no reference, so the attribute's life is up to
// its users; attributeRemoved clears the pointer.
ZUtils::Result ShaderProfileImpl::attributeOf(Variable& variable, ZShell::Attribute** out)
{
    if (variable.attribute) {
        // The caller receives a reference of its own, as it does when the attribute is newly made
        // below.
        variable.attribute->addRef();
        *out = variable.attribute;
        return ZUtils::kSuccess;
    }
    auto attribute = ZUtils::make<ZShell::BoolAttribute>(variable.symbol, 0, &variable.value, false,
                                                         static_cast<ZShell::AttributeOwner*>(this));
    if (!attribute)
        return ZUtils::kFailure;
    // Noted before the reference moves to the caller; after detach the local pointer no longer
    // holds the attribute.
    variable.attribute = attribute.get();
    *out = attribute.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderProfileImpl::getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out)
{
    // Variables live in slot 0 alone. Any other slot gives kNoSuchAttribute, even for a known
    // symbol.
    Variable* variable = slot == 0 ? findVariable(id) : nullptr;
    if (!variable)
        return ZShell::kNoSuchAttribute;
    return attributeOf(*variable, out);
}

ZUtils::Result ShaderProfileImpl::getAttributes(ZUtils::UnknownCollector** out)
{
    ZUtils::CUnknownCollector collector;
    if (!collector)
        return ZUtils::lastError();
    // This creates the attributes that do not exist yet, one for each variable. On a failure the
    // partly filled collector is dropped and `out` is not written.
    for (auto& variable : mVariables) {
        ZUtils::Ptr<ZShell::Attribute> attribute;
        ZUtils::Result result = attributeOf(*variable, attribute.put());
        if (ZUtils::failed(result))
            return result;
        ZUtils::Unknown* item = attribute.get();
        result = collector->add(1, &item);
        if (ZUtils::failed(result))
            return result;
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderProfileImpl::attributeRemoved(uint32_t id, uint32_t, ZShell::Attribute* attribute)
{
    Variable* variable = findVariable(id);
    // The pointer is compared as well, so a late notice from an older attribute cannot clear the
    // one now in use.
    if (variable && variable->attribute == attribute)
        variable->attribute = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderProfileImpl::attributeChanged(uint32_t id, uint32_t, ZShell::Attribute* attribute)
{
    // A call from an attribute brings its value along; one from setVariable passes null, as the
    // value is already stored.
    if (attribute)
        setVariable(id, attribute->getBool());
    invalidateRenderables();
    mDirty = true;
    markModified(static_cast<ShaderProfile*>(this));
    // Only entries whose filter names this variable are marked, so the next rebuild leaves the
    // others as they are. If a filter lists A and B, a change of either marks its entry.
    auto dependents = mDependents.find(id);
    if (dependents != mDependents.end())
        for (UsableShaderEntry* entry : dependents->second)
            entry->needsEvaluation = true;
    return ZUtils::kSuccess;
}

// Tells the renderables that answer the ProfileRenderable interface to drop what they worked out
// from the variables. Others are passed over.
void ShaderProfileImpl::invalidateRenderables()
{
    for (auto& renderable : mRenderables) {
        ZUtils::Ptr<ProfileRenderable> step;
        if (renderable && ZUtils::succeeded(step.query(renderable.get())))
            step->invalidate();
    }
}

// Shader-class entries ----------------------------------------------------------------

ZUtils::Result ShaderProfileImpl::addShaderClass(uint32_t name, uint32_t typeName, uint32_t priority,
                                                 ShaderFilter* filter, ShaderClass* shaderClass)
{
    // Both objects are required, since resolving calls the filter and the class. The name is not
    // checked, so several entries can share one.
    if (!filter)
        return ZUtils::raiseError(ZUtils::kInvalidData,
                                  "Attempt to add a shader class with a null filter to the shader profile",
                                  renderCategory().id());
    if (!shaderClass)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Attempt to add a null shader class to the shader profile",
                                  renderCategory().id());
    StoredShaderEntry entry;
    entry.name = name;
    entry.typeName = typeName;
    entry.priority = priority;
    entry.filter = filter;
    entry.shaderClass = shaderClass;
    mStored.push_back(std::move(entry));
    markModified(static_cast<ShaderProfile*>(this));
    mDirty = true;
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderProfileImpl::getShaderClass(uint32_t name, uint32_t& typeName, uint32_t& priority,
                                                 ShaderFilter** filter, ShaderClass** shaderClass)
{
    // The first entry with the name wins, in the order the entries were added or loaded. The
    // outputs are written only on a match.
    for (StoredShaderEntry& entry : mStored) {
        if (entry.name != name)
            continue;
        // The two objects below go out through copied pointers that are then detached, so the
        // profile's entry keeps its own references.
        typeName = entry.typeName;
        priority = entry.priority;
        *filter = ZUtils::Ptr<ShaderFilter>(entry.filter).detach();
        *shaderClass = ZUtils::Ptr<ShaderClass>(entry.shaderClass).detach();
        return ZUtils::kSuccess;
    }
    return ZUtils::raiseErrorf(ZUtils::kInvalidData, renderCategory().id(),
                               "No shader class with name '%s' in this profile", textOf(name));
}

ZUtils::Result ShaderProfileImpl::getShaderClasses(ZUtils::SymbolIDCollector** out)
{
    std::vector<uint32_t> names;
    for (StoredShaderEntry& entry : mStored)
        names.push_back(entry.name);
    return collectSymbols(names, out);
}

// Resolution --------------------------------------------------------------------------

void ShaderProfileImpl::subscribe()
{
    // mSubscribed is set only when the subscription succeeds, so after a failure the next
    // rebuildCandidates tries again. The destructor uses the same flag to decide whether to
    // unsubscribe.
    ZMessage::CMessageManager messages;
    if (messages && ZUtils::succeeded(messages->subscribe(nullptr, static_cast<ZMessage::Receiver*>(this),
                                                          kDeviceMessage, 0, &ZDraw::Renderer::kIID)))
        mSubscribed = true;
}

// Describes the running platform in profile variables that filters can ask for. Names the profile
// does not have are ignored by setVariable, so a profile declares just those it cares about. Must
// not run while rendering, when setVariable refuses.
void ShaderProfileImpl::setPlatformVariables(ZDraw::Renderer* device)
{
    setVariable(symbolOf("win32"), true);
    if (!device)
        return;
    ZUtils::Ptr<DX9Renderer> dx9;
    if (ZUtils::succeeded(device->queryInterface(DX9Renderer::kIID, dx9.putVoid())) && dx9) {
        // Both start at 0, so if the query leaves them untouched all six variables become false.
        uint32_t vertexShader = 0, pixelShader = 0;
        dx9->getShaderVersions(vertexShader, pixelShader);
        // The limits build on each other: a reported 0x200 is above 0x10F and 0x1FF but not above
        // 0x2FF, so vs_1_1 and vs_2_0 become true and vs_3_0 false.
        setVariable(symbolOf("vs_1_1"), vertexShader > 0x10F);
        setVariable(symbolOf("vs_2_0"), vertexShader > 0x1FF);
        setVariable(symbolOf("vs_3_0"), vertexShader > 0x2FF);
        setVariable(symbolOf("ps_1_1"), pixelShader > 0x10F);
        setVariable(symbolOf("ps_2_0"), pixelShader > 0x1FF);
        setVariable(symbolOf("ps_3_0"), pixelShader > 0x2FF);
    } else if (answers(device, kDX10RendererId)) {
        setVariable(symbolOf("vs_4_0"), true);
        setVariable(symbolOf("ps_4_0"), true);
    } else if (answers(device, kDX11RendererId)) {
        setVariable(symbolOf("vs_5_0"), true);
        setVariable(symbolOf("ps_5_0"), true);
    }
}

// Copies the stored entries that the device supports into mUsable and notes which of them depend
// on which variable. It only appends, so callers first make sure mUsable is empty; a second run
// would list entries and dependents twice.
void ShaderProfileImpl::buildUsableEntries(ZDraw::Renderer* device)
{
    for (StoredShaderEntry& stored : mStored) {
        // addShaderClass refuses null objects, but entries read from storage do not pass through
        // it, so they are tested here.
        if (!stored.shaderClass || !stored.filter || !stored.shaderClass->isSupported(device))
            continue;
        // Shared ownership lets a caller's cache record keep hold of an entry, while the candidate
        // lists and mDependents refer to it by plain pointer.
        auto usable = std::make_shared<UsableShaderEntry>();
        usable->entry = stored;
        mUsable.push_back(std::move(usable));
    }
    for (auto& usable : mUsable) {
        ZUtils::Ptr<ZUtils::SymbolIDCollector> variables;
        // An entry whose variables cannot be listed stays usable, but no change of a variable will
        // mark it for evaluation.
        if (ZUtils::failed(usable->entry.filter->getVariables(variables.put())) || !variables)
            continue;
        ZUtils::forEachItem(variables.get(), [&](uint32_t symbol) { mDependents[symbol].push_back(usable.get()); });
    }
}

void ShaderProfileImpl::removeFromCandidates(UsableShaderEntry& entry)
{
    // The flag spares the search when the entry is in no list. It must change together with the
    // list, or the entry could be inserted twice.
    if (!entry.inList)
        return;
    auto& list = mCandidates[entry.entry.typeName];
    list.erase(std::remove(list.begin(), list.end(), &entry), list.end());
    entry.inList = false;
}

// Brings the candidate lists up to date with the variables. The order counts: platform variables
// come first, because setting them can mark entries for evaluation, and the usable entries must
// exist before the loop looks at them.
void ShaderProfileImpl::rebuildCandidates(ZDraw::Renderer* device)
{
    if (!mSubscribed)
        subscribe();
    // While rendering, variables are locked and setVariable would raise an error for each one.
    if (!rendering())
        setPlatformVariables(device);
    if (mUsable.empty())
        buildUsableEntries(device);
    for (auto& usable : mUsable) {
        // Removed entries are those whose class failed to prepare; skipping them keeps them from
        // coming back when a variable changes.
        if (!usable->needsEvaluation || usable->removed)
            continue;
        usable->needsEvaluation = false;
        // Only the variables are tested here. The device's states can change between draws, so
        // resolveShaderClass tests them on each call.
        bool accepted = usable->entry.filter->matchesVariables(static_cast<ShaderProfile*>(this));
        if (accepted && !usable->inList) {
            // Each list runs from high to low priority, and the new entry goes before the first
            // member with a lower one. Into priorities 10, 5, 5 a 7 goes between 10 and the first
            // 5, while another 5 goes to the end, so equal entries keep their order of arrival.
            auto& list = mCandidates[usable->entry.typeName];
            auto before = std::find_if(list.begin(), list.end(), [&](UsableShaderEntry* member) {
                return member->entry.priority < usable->entry.priority;
            });
            list.insert(before, usable.get());
            usable->inList = true;
        } else if (!accepted) {
            removeFromCandidates(*usable);
        }
    }
    // resolveShaderClass compares this number with the one on a recorded entry, so an entry not
    // chosen since the last rebuild is looked up anew.
    ++mGeneration;
    // Cleared last, since setPlatformVariables above can set the flag again through setVariable.
    mDirty = false;
}

ZUtils::Result ShaderProfileImpl::resolveShaderClass(RenderContext*, ZDraw::Renderer* device, uint32_t typeName,
                                                     ShaderClass** shaderClass, ShaderProfileContext** cache)
{
    // Both facts are taken before the slots are touched, because clearSlot can empty the class
    // slot long before they are needed.
    const bool heldOnEntry = *shaderClass != nullptr;
    const bool cachedOnEntry = cache && *cache;
    auto clearSlot = [&] {
        if (*shaderClass)
            (*shaderClass)->release();
        *shaderClass = nullptr;
    };
    // The caller's slot owns a reference. The new class gets its reference before the old one is
    // released, and a slot that already holds the chosen class is left alone.
    auto putClass = [&](ShaderClass* chosen) {
        if (chosen != *shaderClass) {
            chosen->addRef();
            clearSlot();
            *shaderClass = chosen;
        }
    };
    // After a rebuild the class in the caller's slot may no longer be the right one, so emptying
    // the slot forces a full lookup below.
    if (mDirty) {
        rebuildCandidates(device);
        clearSlot();
    }
    // Runs before any use of the prepared flags, so that a recorded entry cannot skip the prepare
    // call that is now due again.
    if (mResetPrepared) {
        for (auto& usable : mUsable)
            usable->prepared = false;
        mResetPrepared = false;
    }
    ZUtils::Ptr<CachedShaderEntries> records;
    if (cachedOnEntry)
        records.query(*cache);
    // The quick path: a class from an earlier call is kept when its record is for this profile, is
    // current and prepared, and its states still match. The candidate list is not searched then.
    // If one condition fails, the slot is cleared and the search starts over.
    if (*shaderClass) {
        std::shared_ptr<UsableShaderEntry> recorded = records ? records->find(this) : nullptr;
        if (recorded && !recorded->removed && recorded->generation == mGeneration && recorded->prepared &&
            recorded->entry.filter->matchesStates(device)) {
            putClass(recorded->entry.shaderClass.get());
            return ZUtils::kSuccess;
        }
        clearSlot();
    }

    std::shared_ptr<UsableShaderEntry> chosen;
    auto list = mCandidates.find(typeName);
    if (list != mCandidates.end()) {
        // Walks from the highest priority down and stops at the first entry that matches the
        // states and is prepared. The index moves on only past a candidate whose states do not
        // match.
        for (size_t i = 0; i < list->second.size() && !chosen;) {
            UsableShaderEntry* candidate = list->second[i];
            if (!candidate->entry.filter->matchesStates(device)) {
                ++i;
                continue;
            }
            if (!candidate->prepared) {
                // Preparation waits until a candidate is first wanted, so classes that are never
                // chosen are not prepared. Any result other than kSuccess takes the entry out.
                if (candidate->entry.shaderClass->prepare(device) != ZUtils::kSuccess) {
                    candidate->removed = true;
                    removeFromCandidates(*candidate);
                    // No step forward here: the removal shifted the next candidate into position
                    // i. Raising i as well would skip that one.
                    continue;
                }
                candidate->prepared = true;
            }
            // The list holds plain pointers, so the shared pointer to the same entry is looked up
            // in mUsable for the cache records to hold.
            for (auto& usable : mUsable)
                if (usable.get() == candidate)
                    chosen = usable;
        }
    }
    if (!chosen) {
        // A class that cannot be resolved is asked for again every frame: it is told
        // once, until it resolves again.
        if (!mUnresolvedReported.insert(typeName).second)
            return ZUtils::kFailure;
        const char* name = objectName(static_cast<ShaderProfile*>(this));
        return ZUtils::raiseErrorf(ZUtils::kFailure, renderCategory().id(),
                                   "Can't resolve shader class %s in profile %s", textOf(typeName),
                                   name ? name : "<unnamed>");
    }
    // Marks the entry as chosen under the current candidate lists, which is what the quick path
    // asks for on the next call.
    chosen->generation = mGeneration;
    mUnresolvedReported.erase(typeName);
    putClass(chosen->entry.shaderClass.get());
    // An existing cache is updated only if the caller also came with a class. With an empty class
    // slot, or a cache object that does not answer CachedShaderEntries, a fresh one takes its
    // place. A caller that passes no cache at all goes through the search on each call.
    if (heldOnEntry && records) {
        records->record(this, chosen);
    } else if (cache) {
        auto made = ZUtils::make<CachedShaderEntry>();
        if (!made)
            return ZUtils::kFailure;
        made->record(this, chosen);
        if (*cache)
            (*cache)->release();
        *cache = made.detach();
    }
    return ZUtils::kSuccess;
}

// Renderables and scheduling ----------------------------------------------------------

ZUtils::Result ShaderProfileImpl::addRenderable(Renderable* renderable)
{
    mRenderables.emplace_back(renderable);
    markModified(static_cast<ShaderProfile*>(this));
    mDirty = true;
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderProfileImpl::getRenderables(ZUtils::UnknownCollector** out)
{
    return ZUtils::collectObjects(mRenderables, out, ZUtils::OnAddFailure::kReturn);
}

// Locks the variables, lets each renderable schedule itself and then queues the profile as the
// last step of the frame. Each success is balanced by one later call of render, each failure by
// the decrement before the return.
ZUtils::Result ShaderProfileImpl::scheduleRender(RenderContext* context, ZDraw::Renderer* device,
                                                 ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t)
{
    // Done only by the outermost call, while the variables can still be set. The user states are
    // declared once, on the first device seen, which is kept so that the destructor can remove
    // them.
    if (!rendering()) {
        if (mDirty)
            setPlatformVariables(device);
        if (!mDeclared && device) {
            declareUserStatesOn(mUserStates, device);
            mDeclaredDevice = device;
            mDeclared = true;
        }
    }
    // A count and not a flag, because the profile can be scheduled again before its render has
    // run: two calls raise it to 2, and the variables stay locked until both renders have lowered
    // it to 0.
    ++mNesting;
    for (auto& renderable : mRenderables) {
        ZUtils::Result result = renderable->scheduleRender(context, device, profile, extra, 0);
        if (ZUtils::failed(result)) {
            // The profile's own render will not run this frame: unlock the variables now.
            --mNesting;
            return result;
        }
    }
    // This queues the profile's own render, whose only work is to undo the increment above.
    ZUtils::Result result = context->queueRenderable(static_cast<Renderable*>(this), kProfilePhase, 0, extra, 1, 0);
    if (ZUtils::failed(result)) {
        --mNesting;
        return result;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderProfileImpl::render(RenderContext*, ZDraw::Renderer*, ShaderProfile*, uint32_t, ZUtils::Unknown*)
{
    // The test keeps the count from going below zero when render is called without a
    // scheduleRender before it.
    if (mNesting != 0)
        --mNesting;
    return ZUtils::kSuccess;
}

// User states -------------------------------------------------------------------------

ZUtils::Result ShaderProfileImpl::declareUserState(uint32_t symbol, uint32_t slot, uint32_t type,
                                                   const char* description)
{
    // The ZRender:: prefix is needed: inside the class the plain name finds the member function,
    // which hides the free function of the same name. The same goes for setUserState and
    // getUserState below.
    return ZRender::declareUserState(mUserStates, {symbol, slot}, type, description);
}

ZUtils::Result ShaderProfileImpl::getUserStateInfo(uint32_t symbol, uint32_t slot, uint32_t& type,
                                                   const char*& description)
{
    return userStateInfo(mUserStates, {symbol, slot}, type, description);
}

ZUtils::Result ShaderProfileImpl::getUserStates(ZUtils::SymbolPlusSlotCollector** out)
{
    return userStateKeys(mUserStates, out);
}

// The setters work on the profile's own list, with symbol and slot together as the key. Unlike
// setVariable, they do not test whether a frame is being rendered, nor do they mark the candidate
// lists as out of date.
ZUtils::Result ShaderProfileImpl::setUserState(uint32_t symbol, uint32_t slot, const ZDraw::Matrix4f& value)
{
    return ZRender::setUserState(mUserStates, {symbol, slot}, value);
}

ZUtils::Result ShaderProfileImpl::setUserState(uint32_t symbol, uint32_t slot, const ZDraw::Vec4i& value,
                                               const ZDraw::Vec4i& minimum, const ZDraw::Vec4i& maximum)
{
    return ZRender::setUserState(mUserStates, {symbol, slot}, value, minimum, maximum);
}

ZUtils::Result ShaderProfileImpl::setUserState(uint32_t symbol, uint32_t slot, const ZDraw::Vec4f& value,
                                               const ZDraw::Vec4f& minimum, const ZDraw::Vec4f& maximum)
{
    return ZRender::setUserState(mUserStates, {symbol, slot}, value, minimum, maximum);
}

ZUtils::Result ShaderProfileImpl::setUserState(uint32_t symbol, uint32_t slot, float value, float minimum,
                                               float maximum)
{
    return ZRender::setUserState(mUserStates, {symbol, slot}, value, minimum, maximum);
}

ZUtils::Result ShaderProfileImpl::setUserState(uint32_t symbol, uint32_t slot, int32_t value, int32_t minimum,
                                               int32_t maximum)
{
    return ZRender::setUserState(mUserStates, {symbol, slot}, value, minimum, maximum);
}

// Booleans and matrices have no range, so these overloads go without a minimum and maximum.
ZUtils::Result ShaderProfileImpl::setUserState(uint32_t symbol, uint32_t slot, bool value)
{
    return ZRender::setUserState(mUserStates, {symbol, slot}, value);
}

// The type of the output argument selects the overload, so a caller that does not know the type of
// a state asks getUserStateInfo first.
ZUtils::Result ShaderProfileImpl::getUserState(uint32_t symbol, uint32_t slot, ZDraw::Matrix4f& value)
{
    return ZRender::getUserState(mUserStates, {symbol, slot}, value);
}

ZUtils::Result ShaderProfileImpl::getUserState(uint32_t symbol, uint32_t slot, ZDraw::Vec4i& value,
                                               ZDraw::Vec4i& minimum, ZDraw::Vec4i& maximum)
{
    return ZRender::getUserState(mUserStates, {symbol, slot}, value, minimum, maximum);
}

ZUtils::Result ShaderProfileImpl::getUserState(uint32_t symbol, uint32_t slot, ZDraw::Vec4f& value,
                                               ZDraw::Vec4f& minimum, ZDraw::Vec4f& maximum)
{
    return ZRender::getUserState(mUserStates, {symbol, slot}, value, minimum, maximum);
}

ZUtils::Result ShaderProfileImpl::getUserState(uint32_t symbol, uint32_t slot, float& value, float& minimum,
                                               float& maximum)
{
    return ZRender::getUserState(mUserStates, {symbol, slot}, value, minimum, maximum);
}

ZUtils::Result ShaderProfileImpl::getUserState(uint32_t symbol, uint32_t slot, int32_t& value, int32_t& minimum,
                                               int32_t& maximum)
{
    return ZRender::getUserState(mUserStates, {symbol, slot}, value, minimum, maximum);
}

ZUtils::Result ShaderProfileImpl::getUserState(uint32_t symbol, uint32_t slot, bool& value)
{
    return ZRender::getUserState(mUserStates, {symbol, slot}, value);
}

// Stored form -------------------------------------------------------------------------

// Reading keeps the variables already known (their attributes point at their values)
// and updates them in place; a variable the stored data no longer lists goes, its
// attribute detached.
ZUtils::Result ShaderProfileImpl::persistVariables(ZIO::Codec* codec)
{
    // A plain copy of what is stored about a variable. Coding works on these copies, so a read
    // that fails halfway leaves mVariables and the attributes as they were.
    struct Stored {
        uint32_t symbol = 0;
        std::string description;
        bool value = false;
    };
    std::vector<Stored> stored;
    for (auto& variable : mVariables)
        stored.push_back({variable->symbol, variable->description, variable->value});
    ZUtils::Result result = ZIO::codeListGroup(codec, "variables", stored, [](ZIO::Codec* c, Stored& v) {
        ZUtils::Result r = c->beginGroup("variableEntry");
        if (ZUtils::succeeded(r))
            r = c->codeSymbol("name", &v.symbol);
        if (ZUtils::succeeded(r))
            r = codeTextField(c, "description", v.description);
        if (ZUtils::succeeded(r))
            r = c->codeBool("value", &v.value);
        return ZUtils::succeeded(r) ? c->endGroup("variableEntry") : r;
    });
    // Writing ends here; only a complete read goes on to replace the variables.
    if (ZUtils::failed(result) || !codec->isReading())
        return result;
    std::vector<std::unique_ptr<Variable>> kept;
    for (Stored& read : stored) {
        // The null test is needed because variables moved to `kept` leave empty pointers behind in
        // mVariables.
        auto same = [&](const std::unique_ptr<Variable>& v) { return v && v->symbol == read.symbol; };
        // If the stored data lists a symbol twice, the first one counts. With A and B known and A,
        // C, A read, the old A is updated, C is new, the second A is skipped and B is dropped.
        if (std::any_of(kept.begin(), kept.end(), same))
            continue;
        auto existing = std::find_if(mVariables.begin(), mVariables.end(), same);
        // Moving the pointer keeps the variable at its address, so an attribute made earlier goes
        // on pointing at the right value.
        std::unique_ptr<Variable> variable =
            existing != mVariables.end() ? std::move(*existing) : std::make_unique<Variable>();
        variable->symbol = read.symbol;
        variable->description = std::move(read.description);
        variable->value = read.value;
        kept.push_back(std::move(variable));
    }
    // What is still in mVariables was not in the stored data. Its attributes must be detached
    // before the assignment below destroys the values they point at.
    for (auto& dropped : mVariables)
        if (dropped && dropped->attribute)
            dropped->attribute->detach();
    mVariables = std::move(kept);
    return result;
}

ZUtils::Result ShaderProfileImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version < 1 || version > kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = ZIO::codeListGroup(codec, "shaders", mStored, codeShaderEntry);
    if (ZUtils::succeeded(result))
        result = persistVariables(codec);
    if (ZUtils::failed(result))
        return result;
    // Version 3 stores the renderables as plain objects. Older versions wrap each one in a group
    // with a phase and a filter, which go to mLegacyRenderables until onLoaded converts them.
    if (version == 3) {
        result = ZIO::codeListGroup(codec, "renderables", mRenderables, [](ZIO::Codec* c, ZUtils::Ptr<Renderable>& r) {
            return codeObjectField(c, "element", r);
        });
    } else {
        result = ZIO::codeListGroup(codec, "renderables", mLegacyRenderables, [](ZIO::Codec* c, LegacyRenderable& r) {
            ZUtils::Result code = c->beginGroup("renderableEntry");
            if (ZUtils::succeeded(code))
                code = c->codeUInt32("phase", &r.phase);
            if (ZUtils::succeeded(code))
                code = codeObjectField(c, "filter", r.filter);
            if (ZUtils::succeeded(code))
                code = codeObjectField(c, "renderable", r.renderable);
            return ZUtils::succeeded(code) ? c->endGroup("renderableEntry") : code;
        });
    }
    // Version 1 has no user states, so asking for them there would read fields that do not exist.
    if (ZUtils::succeeded(result) && version >= 2)
        result = persistUserStates(codec, mUserStates);
    return result;
}

ZUtils::Result ShaderProfileImpl::onLoaded()
{
    // Elements that were stored or read as null are dropped, because scheduleRender calls each
    // renderable without testing it.
    mRenderables.erase(
        std::remove_if(mRenderables.begin(), mRenderables.end(), [](const ZUtils::Ptr<Renderable>& r) { return !r; }),
        mRenderables.end());
    mDirty = true;
    if (CRenderManager manager; manager) {
        ZUtils::Ptr<ZDraw::Renderer> device;
        manager->getRenderer(device.put());
        // Entries are built ahead of the first draw when a device is already there; otherwise
        // rebuildCandidates does it. The test for empty keeps a second load from appending them
        // twice.
        if (device && mUsable.empty())
            buildUsableEntries(device.get());
    }
    if (mLegacyRenderables.empty())
        return ZUtils::kSuccess;
    // For data of an older version, the converted records replace the list entirely.
    mRenderables.clear();
    for (LegacyRenderable& record : mLegacyRenderables) {
        if (!record.renderable)
            continue;
        // The phase and filter of the old record move into the renderable itself, if it answers
        // ProfileRenderable. One that does not is still added, but without them.
        ZUtils::Ptr<ProfileRenderable> step;
        if (ZUtils::succeeded(step.query(record.renderable.get()))) {
            step->setPhase(record.phase);
            step->setFilter(record.filter.get());
        }
        addRenderable(record.renderable.get());
    }
    // Emptied after the conversion, so that a later call of onLoaded does not put the old records
    // in place of the current list.
    mLegacyRenderables.clear();
    return ZUtils::kSuccess;
}

} // namespace ZRender
