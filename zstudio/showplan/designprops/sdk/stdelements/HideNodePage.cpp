/*
 * Describes the hide-node element to the editor host and builds its page of two rows, the node and
 * the hide flag. Both rows are bound straight to a getter and setter of the element, and neither
 * depends on the other, so the page adds no watchers. The class description and the page
 * description are tied together by HideNodeElement::kIID, which both of them name.
 */
#include "HideNodePage.h"

#include <string>
#include <vector>

#include "classes/PlanClassDescs.h"
#include "common/EntrySet.h"
#include "common/PlanIcons.h"
#include "element/ElementActions.h"
#include "zscene/Node.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/FnValue.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/HandlerHelpers.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandesignprops/TimeElementHandler.h"

namespace ZShowPlan {

namespace {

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
    // The icon is made once, on the first call, and the static pointer owns it from then on. The
    // class description and the page description both draw on it, whichever of them is constructed
    // first.
    static const ZUtils::Ptr<ZStudio::Icon> sIcon =
        pictureIcon("zstudio:showplan:hidenode", kHideNodePicture,
                    {"  c None", "# c #000000", ". c #F0F4F8", "o c #FFFFFF", "x c #405070"});
    return sIcon.get();
}

} // namespace

CHideNodeElementClassDescBase::CHideNodeElementClassDescBase()
{
    describeElementClass(*this, "Hide Node", "A timeline element that hides or shows a node.", hideNodeIcon());
    // This has to be the interface id that HideNodeElementDescImpl describes, since it is the link
    // from the element class to its page.
    addInterfaceId(HideNodeElement::kIID);
}

HideNodeElementDescImpl::HideNodeElementDescImpl()
{
    describeInterface(*this, HideNodeElement::kIID, "Hide Node Element", "An Element that hides or shows an element.",
                      hideNodeIcon());
    setGroup(ZStudio::createPageDesc("Hide Node", nullptr, nullptr, "zstudio/showplan/design/hidenodeelement"));
    // The host offers the scene nodes of the database.
    addRow(ZStudio::createObjectValueDesc(kHideNodeElementNodeKey, "Node", "The node to be affected.",
                                          "<H3>Node</H3><P>The node object that will be hidden or shown.</P>",
                                          ZScene::Node::kIID, 1, 1),
           ZStudio::bindValue<NodeValue>(&HideNodeElement::getNode, &HideNodeElement::setNode));
    // The tick is the element's own flag, passed on without inversion: true hides the node and
    // false shows it.
    addRow(ZStudio::createValueDesc(
               kHideNodeElementHideKey, "Hide", "Check if the node is to be hidden, uncheck if it is to be shown.",
               "<H3>Hide</H3><P>Check this field is the node is to be hidden, uncheck if it to be made displayed. "
               "Note that this cannot make a node 'visible' unless it normally has some renderable form.</P>",
               0),
           ZStudio::bindValue<HideValue>(&HideNodeElement::getHide, &HideNodeElement::setHide));
}

// Hands the getter of the node to the shared helper, so the answer follows the Node row above. The
// two arguments in the middle are not used.
ZUtils::Result HideNodeElementDescImpl::getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown*,
                                                             ZUtils::Unknown*, ZUtils::Unknown** out)
{
    return referencedObjectOf(object, &HideNodeElement::getNode, out);
}

} // namespace ZShowPlan
