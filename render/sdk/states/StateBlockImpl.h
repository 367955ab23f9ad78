// The render state block (class "ZRender::CStateBlock"): typed states kept in key
// order per type, copy and attribute-provider states, the type each id was set with,
// saved states, and the device blocks they are compiled into. Its typed states are
// also offered as attributes (Vec4i states excepted). Stored as version 4.
#pragma once

#include <stdint.h>

#include <map>
#include <set>
#include <tuple>

#include "zattributes/AttributeProviderBase.h"
#include "zdraw/Renderer.h"
#include "zdrawdescriber/ShaderStateDescriber.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Shader.h"
#include "zrender/StateBlock.h"
#include "zshell/Attribute.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace ZRender {

class StateBlockImpl final : public ZShell::AttributeProviderBase<ZUtils::ImplementAggregatable<
                                 StateBlock, ZIO::Persistent, ZShell::AttributeProvider, ZShell::AttributeOwner>> {
public:
    static constexpr uint32_t kVersion = 4;

    explicit StateBlockImpl(ZUtils::Unknown* outer);

    // A change made through an attribute reaches the device at the next compilation.
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    ZUtils::Result clear() override;
    ZUtils::Result getStates(ZUtils::SymbolPlusSlotCollector** out) override;
    ZUtils::Result enableState(uint32_t id, uint32_t index) override { return set(id, index, true); }
    ZUtils::Result disableState(uint32_t id, uint32_t index) override { return set(id, index, false); }
    bool isStateEnabled(uint32_t id, uint32_t index) override;
    ZUtils::Result setAttributeProviderState(uint32_t id, uint32_t index, ZShell::AttributeProvider* provider) override;
    ZUtils::Result setCopyState(uint32_t id, uint32_t index, uint32_t sourceId, uint32_t sourceIndex) override;
    ZUtils::Result getAttributeProviderState(uint32_t id, uint32_t index,
                                             ZShell::AttributeProvider** provider) override;
    ZUtils::Result getCopyState(uint32_t id, uint32_t index, uint32_t& sourceId, uint32_t& sourceIndex) override;
    ZUtils::Result setState(uint32_t id, uint32_t index, const ZDraw::Matrix4f& value) override
    {
        return set(id, index, value);
    }
    ZUtils::Result setState(uint32_t id, uint32_t index, const ZDraw::Vec4i& value) override
    {
        return set(id, index, value);
    }
    ZUtils::Result setState(uint32_t id, uint32_t index, const ZDraw::Vec4f& value) override
    {
        return set(id, index, value);
    }
    ZUtils::Result setState(uint32_t id, uint32_t index, float value) override { return set(id, index, value); }
    ZUtils::Result setState(uint32_t id, uint32_t index, int32_t value) override;
    ZUtils::Result getState(uint32_t id, uint32_t index, ZDraw::Matrix4f& value) override
    {
        return get(id, index, value);
    }
    ZUtils::Result getState(uint32_t id, uint32_t index, ZDraw::Vec4i& value) override { return get(id, index, value); }
    ZUtils::Result getState(uint32_t id, uint32_t index, ZDraw::Vec4f& value) override { return get(id, index, value); }
    ZUtils::Result getState(uint32_t id, uint32_t index, float& value) override { return get(id, index, value); }
    ZUtils::Result getState(uint32_t id, uint32_t index, int32_t& value) override;
    ZUtils::Result addSavedState(uint32_t id, uint32_t index) override;
    ZUtils::Result getSavedStates(ZUtils::SymbolPlusSlotCollector** out) override;
    ZUtils::Result apply(RenderContext* context) override;
    ZUtils::Result addOverride(RenderContext* context) override;
    ZUtils::Result removeOverride(RenderContext* context) override;
    ZUtils::Result save(RenderContext* context) override;
    ZUtils::Result restore(RenderContext* context) override;
    ZUtils::Result copyToShader(ZDraw::Shader* shader) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CStateBlock::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::setMember(mDirty, true); }

private:
    template <class T>
    using List = std::map<SymbolSlotKey, T>;

    template <class T>
    ZUtils::Result set(uint32_t id, uint32_t index, const T& value);
    template <class T>
    ZUtils::Result get(uint32_t id, uint32_t index, T& value);
    template <class T>
    List<T>& list()
    {
        return std::get<List<T>>(mLists);
    }
    template <class T>
    List<T>& retired()
    {
        return std::get<List<T>>(mRetired);
    }
    // Sets a typed value; a key set before takes back its old entry, so that an
    // attribute made over it stays valid.
    template <class T>
    void store(const SymbolSlotKey& key, const T& value);
    // Takes every typed entry out of the lists, keeping its storage for the attributes
    // that may still refer to it.
    void retireTypedStates();

    // The attribute view: one attribute per typed state (Vec4i states have none).
    void declareAttributes() override;

    // The type of the id: the one it was set with, else the draw layer's for a
    // standard id; kFailure when neither knows it.
    ZUtils::Result stateType(uint32_t id, uint32_t& type);
    // As above, and for other ids the user state the device declares.
    ZUtils::Result stateType(ZDraw::Renderer* device, uint32_t id, uint32_t& type);
    ZUtils::Result checkStateType(uint32_t id, uint32_t expected, bool missingAllowed);
    bool holds(uint32_t id) const;
    void changed();
    // Sets every typed entry on the target (a device state block or shader), in list
    // order; the first failure stops the walk and is returned.
    template <class Target>
    ZUtils::Result writeTypedStates(Target* target) const;
    ZUtils::Result compile(RenderContext* context);
    ZUtils::Result makeDeviceBlock(RenderContext* context, ZUtils::Ptr<ZDraw::StateBlock>& block);
    // Writes the copy and attribute-provider states' current values into the device block.
    ZUtils::Result resolveDynamicStates(RenderContext* context, ZDraw::Renderer* device);
    ZUtils::Result copyState(ZDraw::Renderer* device, const SymbolSlotKey& target, const SymbolSlotKey& source);
    ZUtils::Result providedState(RenderContext* context, ZDraw::Renderer* device, const SymbolSlotKey& key);

    struct ProvidedState {
        ZUtils::Ptr<ZShell::AttributeProvider> provider;
        ZUtils::Ptr<ZShell::Attribute> attribute; // looked up once
    };

    std::map<uint32_t, uint32_t> mTypes;
    using Lists = std::tuple<List<bool>, List<int32_t>, List<float>, List<ZDraw::Vec4f>, List<ZDraw::Vec4i>,
                             List<ZDraw::Matrix4f>>;
    Lists mLists;
    // Entries taken out of the lists; a key is in its list or here, never both.
    Lists mRetired;
    std::map<SymbolSlotKey, SymbolSlotKey> mCopies; // target -> source
    std::map<SymbolSlotKey, ProvidedState> mProvided;
    std::set<SymbolSlotKey> mSaved;
    bool mDirty = true;
    ZUtils::Ptr<ZDraw::StateBlock> mDeviceBlock;
    ZUtils::Ptr<ZDraw::StateBlock> mSavedBlock;
    ZDraw::CShaderStateDescriber mDescriber;
};

} // namespace ZRender
