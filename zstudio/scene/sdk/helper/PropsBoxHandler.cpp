#include "PropsBoxHandler.h"

#include <QString>

#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/EditorHost.h"
#include "zsframework/ValueVariants.h"

namespace ZStudio {

PropsBoxHandler::PropsBoxHandler(Control* control, PropsGroupBox* box, const char* name, const char* helpPath)
    : ControlGroupHandlerBase(control), mBox(box)
{
    mBox->setObjectName(name);
    // Open: the rows show until the user folds the box.
    mBox->setChecked(true);
    if (ZUtils::Ptr<GroupDesc> page = getPageDesc(control)) {
        mBox->setTitle(QString::fromUtf8(page->getLabel()));
        if (ZUtils::Ptr<WindowHelp> help = createHostService<WindowHelp>(kWindowHelpClass))
            help->bindHelp(mBox.data(), helpPath);
    }
    installControlPopupHelp(control, mBox.data());
}

PropsBoxHandler::~PropsBoxHandler()
{
    if (ZUtils::Ptr<WindowHelp> help = createHostService<WindowHelp>(kWindowHelpClass); help && mBox)
        help->bindHelp(mBox.data(), nullptr);
    delete mBox.data();
}

ZUtils::Result PropsBoxHandler::setLabelWidth(int32_t width)
{
    for (const QPointer<QLabel>& label : mLabels) {
        if (label)
            label->setMinimumWidth(width);
    }
    return ControlGroupHandlerBase::setLabelWidth(width);
}

} // namespace ZStudio
