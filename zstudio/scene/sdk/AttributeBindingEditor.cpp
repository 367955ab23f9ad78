/*
 * Registers the studio's handler and descriptions for an attribute binding and gives the handler a
 * page of two figures that can be looked at but not changed. One row asks the binding itself for
 * its number of mappings. The other goes through a small adapter to attributeBindingUsedSlots,
 * which walks the mappings and counts the different source slots among them. Both figures are
 * worked out from the binding when the row is read, so nothing about a binding is stored here.
 */
#include "zsscene/AttributeBindingEditor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "PictureIcons.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zstoreshell/AttributeBinding.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZShell::AttributeBinding;

constexpr uint32_t kAttributeBindingClassFlags = 0x1105;

// Two nodes joined by a link.
constexpr const char* kBindingPicture[] = {
    "                ", " ####           ", " #oo#           ", " #oo#           ",
    " ####.          ", "     ..         ", "      ..        ", "       ..       ",
    "        ..      ", "         ..     ", "          .#### ", "           #xx# ",
    "           #xx# ", "           #### ", "                ", "                ",
};
constexpr const char* kBindingColours = "  c None\n# c #203040\no c #60A060\n. c #808080\nx c #6080C0\n";

// The value class used for this row passes an extra argument ahead of the object. The count
// doesn't depend on it, so the parameter has no name and only keeps the signature right.
uint32_t usedSlots(int, AttributeBinding* binding)
{
    return attributeBindingUsedSlots(binding);
}

using CountValue = FnValueImpl<AttributeBinding, uint32_t>;
using SlotsValue = AdaptArgFnValueImpl<AttributeBinding, uint32_t, int>;

class AttributeBindingHandlerImpl final : public PageHandler<AttributeBinding> {
public:
    AttributeBindingHandlerImpl()
    {
        describe("AttributeBinding",
                 "A mapping between several individual nodes' attributes and attributes on this single node.",
                 registerPictureIcon("zstudio:scene:attributebinding", kBindingPicture, kBindingColours).get(),
                 {AttributeBinding::kIID, ZShell::CAttributeBinding::kCLSID});
        mPage.setGroup(createPageDesc("AttributeBinding", "Attribute Binding properties",
                                      "<H3>Attribute Binding properties</H3><P></P>",
                                      "zstudio/scene/attributebinding"));
        // The null in the setter's place leaves the row without a function to write with; the
        // used-slots row below does the same.
        mPage.addRow(makePlainValueDesc({kAttributeBindingMappingCountKey, "Mappings",
                                         "The number of Attribute mappings in the AttributeBinding", nullptr},
                                        0),
                     bindValue<CountValue>(&AttributeBinding::bindingCount, nullptr));
        mPage.addRow(
            makePlainValueDesc({kAttributeBindingUsedSlotsKey, "UsedSlots",
                                "The number of slots that have Attribute mappings connected in the AttributeBinding",
                                nullptr},
                               0),
            bindValue<SlotsValue>(&usedSlots, nullptr, ArgumentAccess<AttributeBinding, uint32_t, int>{}));
    }
};

using AttributeBindingSceneInterfaceDescBase = BasedInterfaceDesc<AttributeBinding, ZShell::AttributeProvider>;
using CAttributeBindingSceneClassDescBase = FlaggedClassDesc<ZShell::CAttributeBinding, kAttributeBindingClassFlags>;
// One static object registers the handler and both descriptions, so they become known when the
// plug-in's statics are built.
const SceneEditorClasses<AttributeBindingHandlerImpl, AttributeBindingSceneInterfaceDescBase,
                         CAttributeBindingSceneClassDescBase>
    sAttributeBindingClasses(kAttributeBindingHandlerClass, AttributeBinding::kIID, "ZShell::AttributeBinding",
                             ZShell::CAttributeBinding::kCLSID, "ZShell::CAttributeBinding", "zsscene");

} // namespace

// Counts distinct source slots, not mappings: three mappings whose source slots are 0, 4 and 4
// give 2, while the page's other row shows 3. A binding without mappings gives 0.
uint32_t attributeBindingUsedSlots(AttributeBinding* binding)
{
    std::vector<uint32_t> sourceSlots;
    const uint32_t count = binding->bindingCount();
    for (uint32_t index = 0; index < count; ++index) {
        // These locals are made anew for each mapping, so no number carries over from the one
        // before, and the provider's reference is released at the end of the round.
        ZUtils::Ptr<ZShell::AttributeProvider> provider;
        uint32_t sourceName = 0;
        uint32_t sourceSlot = 0;
        uint32_t name = 0;
        uint32_t slot = 0;
        // The slots are written before a missing provider is reported.
        binding->getBinding(index, provider.put(), &sourceName, &sourceSlot, &name, &slot);
        // A linear search keeps the first sighting of each slot; its cost grows with mappings
        // times distinct slots.
        if (std::find(sourceSlots.begin(), sourceSlots.end(), sourceSlot) == sourceSlots.end())
            sourceSlots.push_back(sourceSlot);
    }
    return static_cast<uint32_t>(sourceSlots.size());
}

} // namespace ZStudio
