#include "HideNodePage.h"

#include <string>
#include <vector>

#include "common/PlanIcons.h"
#include "element/ElementActions.h"
#include "zscene/Node.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandesignprops/TimeElementHandler.h"

namespace ZShowPlan {

namespace {

constexpr const char* kCategory = "Timeline Element";
constexpr uint32_t kElementFlags = 0x104;

using NodeValue = ZStudio::PtrFnValueImpl<HideNodeElement, ZScene::Node>;
using HideValue = ZStudio::FnValueImpl<HideNodeElement, bool>;

// An eye, half shut.
const std::vector<const char*> kHideNodePicture = {
    "                ", "                ", "                ", "                ",
    "     ######     ", "   ##......##   ", "  #....oo....#  ", " #....oxxo....# ",
    " #xxxxxxxxxxxx# ", "  #xxxxxxxxxx#  ", "   ##xxxxxx##   ", "     ######     ",
    "                ", "                ", "                ", "                ",
};
ZStudio::Icon* hideNodeIcon()
{
    static const ZUtils::Ptr<ZStudio::Icon> sIcon =
        pictureIcon("zstudio:showplan:hidenode", kHideNodePicture,
                    {"  c None", "# c #000000", ". c #F0F4F8", "o c #FFFFFF", "x c #405070"});
    return sIcon.get();
}

} // namespace

CHideNodeElementClassDescBase0::CHideNodeElementClassDescBase0()
{
    setClassId(CHideNodeElement::kCLSID);
}

CHideNodeElementClassDescBase::CHideNodeElementClassDescBase()
{
    setName("Hide Node");
    setDescription("A timeline element that hides or shows a node.");
    setIcon(hideNodeIcon());
    setFlagB(false);
    setFlagA(true);
    setFlags(kElementFlags);
    setCategory(kCategory);
    addInterfaceId(Element::kIID);
    addInterfaceId(TimeElement::kIID);
    addInterfaceId(HideNodeElement::kIID);
}

const ZUtils::UUID& CHideNodeElementClassDescBase::classId()
{
    static const ZUtils::UUID sId =
        ZStudio::descriptionClassId(CHideNodeElement::kCLSID, "ZShowPlan::CHideNodeElement");
    return sId;
}

HideNodeElementDescImpl::HideNodeElementDescImpl()
{
    setId(HideNodeElement::kIID);
    setName("Hide Node Element");
    setIcon(hideNodeIcon());
    setDescription("An Element that hides or shows an element.");
    mPage = ZStudio::createPageDesc("Hide Node", nullptr, nullptr);
    // The host offers the scene nodes of the database.
    mNode = ZStudio::createObjectValueDesc(kHideNodeElementNodeKey, "Node", "The node to be affected.",
                                           "<H3>Node</H3><P>The node object that will be hidden or shown.</P>",
                                           ZScene::Node::kIID, 1, 1);
    mHide = ZStudio::createValueDesc(
        kHideNodeElementHideKey, "Hide", "Check if the node is to be hidden, uncheck if it is to be shown.",
        "<H3>Hide</H3><P>Check this field is the node is to be hidden, uncheck if it to be made displayed. Note that "
        "this cannot make a node 'visible' unless it normally has some renderable form.</P>",
        0);
}

ZUtils::Result HideNodeElementDescImpl::createControls(ZUtils::Unknown* object, ZUtils::Unknown* page)
{
    ZUtils::Ptr<ZStudio::Entry> entry;
    ZUtils::Ptr<ZStudio::ControlGroup> pageGroup;
    ZUtils::Ptr<ZStudio::InterfaceControlGroup> group;
    if (!object || !page || ZUtils::failed(entry.query(object)) || ZUtils::failed(pageGroup.query(page)))
        return ZUtils::kNoInterface;
    ZUtils::Result result = group.create(ZStudio::kInterfaceControlGroupClass);
    if (ZUtils::failed(result))
        return result;
    group->setDesc(mPage.get());
    group->setInterfaceId(HideNodeElement::kIID);
    ZUtils::Ptr<NodeValue> node = ZUtils::make<NodeValue>(nullptr, entry.get(), mNode.get(), &HideNodeElement::getNode,
                                                          &HideNodeElement::setNode);
    ZUtils::Ptr<HideValue> hide = ZUtils::make<HideValue>(nullptr, entry.get(), mHide.get(), &HideNodeElement::getHide,
                                                          &HideNodeElement::setHide);
    if (node)
        group->addControl(node.get());
    if (hide)
        group->addControl(hide.get());
    return pageGroup->addControl(group.get());
}

ZUtils::Result HideNodeElementDescImpl::getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown*,
                                                             ZUtils::Unknown*, ZUtils::Unknown** out)
{
    ZUtils::Ptr<ZStudio::Entry> entry;
    ZUtils::Ptr<ZStudio::ObjectList> entries;
    ZUtils::Ptr<ZStudio::ObjectSet> set;
    if (!object || ZUtils::failed(entry.query(object)) || ZUtils::failed(entries.create(ZStudio::kObjectListClass)) ||
        !entries || ZUtils::failed(set.create(ZStudio::kObjectSetClass)) || !set)
        return ZUtils::kSuccess;
    ZUtils::Ptr<HideNodeElement> element = objectOf<HideNodeElement>(entry.get());
    ZUtils::Ptr<ZScene::Node> node;
    if (element)
        element->getNode(node.put());
    if (ZUtils::Ptr<ZStudio::Entry> nodeEntry = ZStudio::findEntry(node.get()))
        entries->add(nodeEntry.get(), 1);
    set->setList(entries.get());
    *out = set.detach();
    return ZUtils::kSuccess;
}

} // namespace ZShowPlan
