/*
 * Builds a dock pane whose tool box has one page per category of plan element classes and, on each
 * page, a button per class that has a create tool. Both constructors make the widgets first and
 * then populate, because a page builds its buttons straight into the pane's QToolBox. Populating
 * first sorts the installed classes into pages by category and only then lets each page make its
 * buttons. A click hands the button's tool to the host's tool service, or takes it away again. The
 * remaining methods answer the dock interfaces from the dock pane base.
 */
#include "DiagramToolBoxImpl.h"

#include <QButtonGroup>
#include <QMenuBar>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>

#include "helpers/OutParameters.h"
#include "manager/DiagramMgrImpl.h"
#include "zsdescriptions/HostEntries.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zutils/InstalledClasses.h"

namespace ZStudio {

namespace {

// The tool-box categories of the plan element classes and their create tools, as the
// diagram manager keeps them.
class ManagerClasses final : public ToolBoxClasses {
public:
    // A missing manager and a null category both become the empty string, which populate() takes
    // as "no button for this class". The null check has to stay, since a std::string cannot be
    // made from a null pointer.
    std::string categoryOf(const ZUtils::UUID& classId) override
    {
        DiagramMgrImpl* manager = DiagramMgrImpl::shared();
        const char* category = manager ? manager->getCategoryName(classId) : nullptr;
        return category ? category : "";
    }
    // The lookup's result is not passed on: the pointer stays null when there is no manager or no
    // tool, and build() then leaves the class out.
    ZUtils::Ptr<Tool> createToolOf(const ZUtils::UUID& classId) override
    {
        ZUtils::Ptr<Tool> tool;
        if (DiagramMgrImpl* manager = DiagramMgrImpl::shared(); manager)
            manager->findCreateTool(classId, tool.put());
        return tool;
    }
};

// Switches the tool on as the viewports' tool (or off when it is on).
void switchTool(Tool* tool)
{
    // The service is asked first which tool holds the viewport slot. With A current, a click on B
    // sets B, and a second click on B sets null. Without the service the tool's own active state
    // decides.
    ZUtils::Ptr<ToolService> tools(kToolServiceClass);
    ZUtils::Ptr<Tool> current;
    if (tools)
        tools->getCurrentTool(kViewportToolSlot, current.put());
    if (tools)
        tools->setCurrentTool(kViewportToolSlot, current.get() == tool ? nullptr : tool);
    else
        tool->isActive() ? tool->deactivate() : tool->activate();
}

} // namespace

// Runs once per page, after the last addClass(), because the buttons are sorted over the whole set
// of classes. The page is added to the tool box even when none of its classes yields a tool, so
// such a category shows as an empty page.
void ToolBoxPageImpl::build(ToolBoxClasses& classes)
{
    // Null once the QToolBox has been destroyed, as the box keeps it in a QPointer; the page then
    // stays without a widget.
    auto* box = static_cast<QToolBox*>(mBox->getToolBoxWidget());
    if (!box)
        return;
    mPage = new QWidget(box);
    mPage->setObjectName("ToolBoxPage");
    // One column of buttons.
    auto* column = new QVBoxLayout(mPage);
    column->setContentsMargins(2, 2, 2, 2);
    auto* group = new QButtonGroup(mPage);
    // By name; of two classes of one name, the later one.
    std::map<QString, ClassDesc*> byName;
    // Assigning through the key is what lets a later class replace an earlier one. Classes without
    // a name share the empty key, so one of them at most gets a button. The raw pointers stay
    // valid because mClasses holds the references.
    for (const ZUtils::Ptr<ClassDesc>& description : mClasses)
        byName[QString::fromUtf8(description->getName() ? description->getName() : "")] = description.get();
    for (const auto& [name, description] : byName) {
        ZUtils::UUID id{};
        description->getUUID(&id);
        ZUtils::Ptr<Tool> tool = classes.createToolOf(id);
        if (!tool)
            continue;
        auto* button = new QToolButton(mPage);
        // The tool's own text comes first; the class name stands in when that text is null or
        // empty.
        button->setText(tool->getText() && *tool->getText() ? QString::fromUtf8(tool->getText()) : name);
        button->setToolTip(name);
        button->setObjectName(name);
        group->addButton(button);
        column->addWidget(button);
        // The lambda holds a counted reference, so the tool lives as long as the button's
        // connection, even if the page object goes first.
        QObject::connect(button, &QToolButton::clicked, [held = tool] { switchTool(held.get()); });
        mTools.push_back(tool);
    }
    // The stretch takes up the spare height and so keeps the buttons together at the top.
    column->addStretch();
    box->addItem(mPage, QString::fromStdString(mName));
}

// Empty before build() and again after the widget is destroyed, since mPage is a QPointer that
// clears itself.
std::vector<std::string> ToolBoxPageImpl::buttonTexts() const
{
    std::vector<std::string> texts;
    if (mPage)
        for (QToolButton* button : mPage->findChildren<QToolButton*>())
            texts.push_back(button->text().toStdString());
    return texts;
}

DiagramToolBoxImpl::DiagramToolBoxImpl()
{
    // A local is enough: the lookup is used only while the pages are being built, and neither the
    // box nor a page keeps a reference to it.
    ManagerClasses classes;
    makeWidgets();
    populate(classes);
}

DiagramToolBoxImpl::DiagramToolBoxImpl(ToolBoxClasses& classes)
{
    makeWidgets();
    populate(classes);
}

// Deleting the outer widget takes the tool box, pages and buttons with it, as they are its Qt
// descendants. If a Qt parent has already destroyed it, the QPointer is null and the delete does
// nothing.
DiagramToolBoxImpl::~DiagramToolBoxImpl()
{
    delete mBoxWidget.data();
}

void DiagramToolBoxImpl::makeWidgets()
{
    PopupHelpImplBase::setTip("Elements");
    // The plan's icon, from the host's description of plans.
    ZUtils::Ptr<EntryManager> entries(kEntryManagerClass);
    ZUtils::Ptr<ClassDesc> plan;
    ZUtils::Ptr<ZUtils::Unknown> icon;
    // Each step depends on the one before; if one fails, the icon stays null and the pane is made
    // all the same.
    if (entries && ZUtils::succeeded(entries->findClassDesc(ZShowPlan::CTimelinePlan::kCLSID, plan.put())) && plan)
        plan->getIcon(icon.put());
    DockPaneImplBase::setIcon(icon.get());
    mBoxWidget = new QWidget;
    mBoxWidget->setObjectName("DiagramToolBoxVBox");
    auto* column = new QVBoxLayout(mBoxWidget);
    column->setContentsMargins(0, 0, 0, 0);
    mToolBox = new ToolBoxWidget(mBoxWidget);
    mToolBox->setObjectName("ToolBoxWidget");
    column->addWidget(mToolBox);
    column->setMenuBar(new QMenuBar(mBoxWidget));
    mBoxWidget->setFocusPolicy(Qt::StrongFocus);
    // Focus given to the outer widget goes on to the tool box.
    mBoxWidget->setFocusProxy(mToolBox);
    DockPaneImplBase::setWidget(mBoxWidget.data());
    DockPaneImplBase::setName("Elements");
    DockPaneImplBase::setTitle("Elements");
    setDockCodeValue(0);
}

// Without an entry manager the pane keeps its empty tool box. Classes of categories "B", "A", "B"
// give page "A" with one class and then page "B" with two, because the map orders pages by
// category and not by installation.
void DiagramToolBoxImpl::populate(ToolBoxClasses& classes)
{
    ZUtils::Ptr<EntryManager> entries(kEntryManagerClass);
    if (!entries)
        return;
    std::map<std::string, ZUtils::Ptr<ToolBoxPageImpl>> byCategory;
    for (const ZUtils::UUID& id : ZUtils::installedClassIds(ZShowPlan::Element::kIID)) {
        const std::string category = classes.categoryOf(id);
        ZUtils::Ptr<ClassDesc> description;
        if (category.empty() || ZUtils::failed(entries->findClassDesc(id, description.put())) || !description)
            continue;
        // A reference into the map, so that the page made below is stored under its category and
        // found again by the next class of it.
        ZUtils::Ptr<ToolBoxPageImpl>& page = byCategory[category];
        if (!page)
            page = ZUtils::make<ToolBoxPageImpl>(this, category);
        page->addClass(description.get());
    }
    for (auto& [category, page] : byCategory) {
        page->build(classes);
        mPages.push_back(page);
    }
}

ZUtils::Result DiagramToolBoxImpl::getPersistInfo(ZUtils::UUID* classId, uint32_t* version)
{
    return TimelineDiagramHelpers::answerPersistInfo(kDiagramToolBoxClass, kVersion, classId, version);
}

ZUtils::Result DiagramToolBoxImpl::persist(ZIO::Codec* archive, uint32_t version)
{
    if (!archive)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    // The version matters only when reading; writing goes ahead whatever number is passed.
    if (archive->isReading() && version != kVersion)
        return ZUtils::kFailure;
    return persistDockPane(archive);
}

ZUtils::Result DiagramToolBoxImpl::setCanClone(bool can)
{
    setCanCloneItem(can);
    return ZUtils::kSuccess;
}

ZUtils::Result DiagramToolBoxImpl::setCanRemove(bool can)
{
    setCanRemoveItem(can);
    return ZUtils::kSuccess;
}

ZUtils::Result DiagramToolBoxImpl::setDockCode(int32_t code)
{
    setDockCodeValue(code);
    return ZUtils::kSuccess;
}

// The out pointer is cleared first, so a caller that ignores the result finds null there.
ZUtils::Result DiagramToolBoxImpl::clone(DockItem** out)
{
    if (out)
        *out = nullptr;
    return ZUtils::kNotImplemented;
}

} // namespace ZStudio
