/*
 * Builds and tears down the page of controls for one entry. showEntry clears the old page, lets
 * the descriptions fill a new control group, then turns each top-level control into a handler
 * whose widget goes into the content widget. The entry, group, handlers and content widget belong
 * together and are replaced as a set. updateShown only refreshes the existing handlers, while a
 * change of flags goes through showEntry again.
 */
#include "PropertyView.h"

#include <QLabel>

#include "AttributeValues.h"
#include "EntryManagerImpl.h"
#include "HostDescriptions.h"
#include "HostGroups.h"
#include "HostHandlers.h"
#include "zsdescriptions/Descriptions.h"

namespace ZStudioHost {

PropertyView::PropertyView(QWidget* parent) : QWidget(parent), mLayout(new QVBoxLayout(this))
{
    setObjectName("properties");
    mLayout->addStretch(1);
}

PropertyView::~PropertyView()
{
    clear();
}

namespace {

// Refreshes the control first, then walks down through its children if it answers as a group; a
// plain control fails the query and ends the recursion.
void updateControl(ZStudio::Control* control)
{
    control->updateHandlers();
    ZUtils::Ptr<ZStudio::ControlGroup> group;
    if (ZUtils::failed(group.query(control)) || !group)
        return;
    for (uint32_t index = 0; index < group->getChildCount(); ++index) {
        ZUtils::Ptr<ZStudio::Control> child;
        if (ZUtils::succeeded(group->getChild(index, child.put())) && child)
            updateControl(child.get());
    }
}

} // namespace

void PropertyView::updateShown()
{
    if (!mPage)
        return;
    for (uint32_t index = 0; index < mPage->controlCount(); ++index)
        if (ZUtils::Ptr<ZStudio::Control> control = mPage->control(index))
            updateControl(control.get());
}

void PropertyView::clear()
{
    // Handlers delete their widgets; the page's values go with it.
    mHandlers.clear();
    mPage.reset();
    mEntry.reset();
    // The content widget is the parent of the handlers' widgets, so it goes after them; deleted
    // first, it would destroy widgets the handlers still mean to delete.
    delete mContent;
    mContent = nullptr;
}

// The caller must hold a reference to the entry during the call: clear drops the view's own, which
// may be the last one when the same entry is shown again.
void PropertyView::showEntry(EntryImpl* entry)
{
    clear();
    if (!entry)
        return;
    mEntry = ZUtils::Ptr<ZStudio::Entry>(entry);
    mContent = new QWidget(this);
    mContent->setObjectName("page");
    auto* rows = new QVBoxLayout(mContent);
    rows->setContentsMargins(0, 0, 0, 0);
    // Index 0 keeps the page above the stretch added in the constructor, which takes up the spare
    // height below.
    mLayout->insertWidget(0, mContent);
    ZStudio::ClassDesc* description = entry->description();
    // On this path mPage stays null although mEntry is set, so an entry being shown does not mean
    // there is a page.
    if (!description) {
        rows->addWidget(new QLabel(QString::fromStdString("No editor describes the class " + entry->className() +
                                                          ": its properties cannot be shown."),
                                   mContent));
        return;
    }
    mPage = ZUtils::make<ControlGroupImpl>();
    ZUtils::Unknown* page = static_cast<ZStudio::InterfaceControlGroup*>(mPage.get());
    description->updateInterfaceDescs();
    description->createControls(entry, page);
    for (uint32_t i = 0; i < description->getInterfaceDescCount(); ++i) {
        ZUtils::Ptr<ZStudio::InterfaceDesc> part;
        if (ZUtils::succeeded(description->getInterfaceDesc(i, part.put())) && part)
            part->createControls(entry, page);
    }
    // The matrices the scene plug-ins describe, which the constraints tie to the page.
    addAttributeValues(entry, mPage.get());
    // Constraints come in a second pass, once the class and its interfaces have all added their
    // controls, so a constraint can find a control that a later interface made.
    description->createConstraints(entry, page);
    for (uint32_t i = 0; i < description->getInterfaceDescCount(); ++i) {
        ZUtils::Ptr<ZStudio::InterfaceDesc> part;
        if (ZUtils::succeeded(description->getInterfaceDesc(i, part.put())) && part)
            part->createConstraints(entry, page);
    }
    ZUtils::Ptr<WidgetParent> inside = widgetParent(mContent, mFlags);
    for (uint32_t i = 0; i < mPage->controlCount(); ++i) {
        ZUtils::Ptr<ZStudio::Control> control = mPage->control(i);
        ZUtils::Ptr<ZStudio::ControlHandler> handler;
        if (!control)
            continue;
        // A group without a description is shown as a plain box.
        if ((ZUtils::failed(control->createHandler(inside.get(), handler.put())) || !handler) &&
            dynamic_cast<ControlGroupImpl*>(control.get()))
            makeGroupHandler(control.get(), mContent, handler.put(), mFlags);
        if (!handler)
            continue;
        if (auto* widget = static_cast<QWidget*>(handler->getWidget()))
            rows->addWidget(widget);
        mHandlers.push_back(handler);
    }
    if (mPage->controlCount() == 0)
        rows->addWidget(new QLabel("This object has no properties to edit.", mContent));
    mContent->show();
}

void PropertyView::setHandlerFlags(uint32_t flags)
{
    if (flags == mFlags)
        return;
    mFlags = flags;
    // The page shown is built again with them.
    ZUtils::Ptr<ZStudio::Entry> shown = mEntry;
    // The local reference keeps the entry alive while showEntry clears mEntry. With no entry shown
    // the cast gives null, and the new flags wait for the next page.
    if (auto* entry = dynamic_cast<EntryImpl*>(shown.get()))
        showEntry(entry);
}

} // namespace ZStudioHost
