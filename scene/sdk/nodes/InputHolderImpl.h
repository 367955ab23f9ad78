// The input holder: the input map it keeps active and polls, and the watched buttons
// with the state each had at the last update.
#pragma once

#include <vector>

#include "zinput/Device.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscene/InputHolder.h"
#include "zscenehelp/NodeBase.h"
#include "zshell/Attribute.h"
#include "zutils/Implement.h"

namespace ZScene {

class InputHolderImpl final
    : public NodeBaseExt<ZUtils::ImplementAggregatable<InputHolder, Cloneable, ZIO::Persistent>> {
public:
    explicit InputHolderImpl(ZUtils::Unknown* outer) : NodeBaseExt(outer) {}
    ~InputHolderImpl() override;

    // Node
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    void activate() override;
    void deactivate() override;

    // InputHolder
    ZUtils::Result setInputMap(ZInput::InputMapping* map) override;
    ZUtils::Result getInputMap(ZInput::InputMapping** out) override { return ZUtils::handOut(mMap, out); }
    ZUtils::Result addButton(uint32_t symbol) override;
    ZUtils::Result removeButton(uint32_t symbol) override;
    ZUtils::Result getButtons(ZUtils::SymbolIDCollector** out) override;

    // Persistent
    static constexpr uint32_t kVersion = 2;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CInputHolder::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    struct Button {
        // Null only when a stored reference read back as none.
        ZUtils::Ptr<ZShell::Attribute> attribute;
        bool pressed = false;
    };

    static uint32_t symbolOf(const Button& button) { return button.attribute ? button.attribute->getId() : 0; }
    void postRelease(uint32_t symbol);
    ZUtils::Result persistButtons(ZIO::Codec* codec);

    ZUtils::Ptr<ZInput::InputMapping> mMap;
    std::vector<Button> mButtons;
};

} // namespace ZScene
