#include "PuppetPages.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QStringList>

#include "classes/PlanClassDescs.h"
#include "common/EntrySet.h"
#include "common/PlanIcons.h"
#include "element/ElementActions.h"
#include "zanimation/Machine.h"
#include "zanimation/Puppet.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/HandlerHelpers.h"
#include "zsshowplanbase/ShowPlanLog.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandesignprops/TimeElementHandler.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZShowPlan {

namespace {

using ModePuppetValue = ZStudio::PtrFnValueImpl<PuppetModeElement, ZAnimation::Puppet>;
using StopPuppetValue = ZStudio::PtrFnValueImpl<PuppetStopElement, ZAnimation::Puppet>;
using StopValue = ZStudio::FnValueImpl<PuppetStopElement, bool>;
using ModeValue = ZStudio::FnValueImpl<PuppetModeElement, uint32_t>;

constexpr const char* kNoModeText = "<none>";
constexpr const char* kStartModeText = "<start>";
// The key of the mode the combo changes through the host (no row of the page).
constexpr const char* kPuppetModeKey = "zstudio:showplan:PuppetModeElementMode";

// A figure with strings above it.
const std::vector<const char*> kPuppetPicture = {
    "  ############  ", "   |   |    |   ", "   |   |    |   ", "   |  ooo   |   ",
    "   | ooooo  |   ", "   |  ooo   |   ", "   |   x    |   ", "   |xxxxxxx |   ",
    "   x   x   xx   ", "       x        ", "       x        ", "      x x       ",
    "     x   x      ", "    x     x     ", "   xx     xx    ", "                ",
};
const std::vector<std::string> kPuppetColours = {"  c None", "# c #5C3A1E", "| c #808080", "o c #F0C8A0",
                                                 "x c #302954"};

ZStudio::Icon* puppetModeIcon()
{
    static const ZUtils::Ptr<ZStudio::Icon> sIcon =
        pictureIcon("zstudio:showplan:puppetmode", kPuppetPicture, kPuppetColours);
    return sIcon.get();
}

ZStudio::Icon* puppetStopIcon()
{
    static const ZUtils::Ptr<ZStudio::Icon> sIcon =
        pictureIcon("zstudio:showplan:puppetstop", kPuppetPicture, kPuppetColours);
    return sIcon.get();
}

// The distinct mode names of the machine's layers, sorted in Qt's order.
QStringList modeNames(ZAnimation::Machine* machine)
{
    std::vector<uint32_t> ids;
    uint32_t count = 0;
    if (machine && ZUtils::succeeded(machine->getLayers(&count, nullptr)) && count > 0) {
        std::vector<ZAnimation::Layer*> layers(count, nullptr);
        machine->getLayers(&count, layers.data());
        for (uint32_t i = 0; i < count; ++i) {
            ZUtils::Ptr<ZAnimation::Layer> layer;
            layer.attach(layers[i]);
            for (uint32_t mode = 0; layer && mode < layer->getModeCount(); ++mode) {
                const uint32_t id = layer->getMode(mode);
                if (std::find(ids.begin(), ids.end(), id) == ids.end())
                    ids.push_back(id);
            }
        }
    }
    ZUtils::CSymbolManager symbols;
    QStringList names;
    for (uint32_t id : ids)
        if (symbols && symbols->isMapped(id))
            names << QString::fromUtf8(symbols->name(id));
    names.sort();
    return names;
}

} // namespace

namespace StdElemPuppetModeHelpers {

ModeHandlerImpl::ModeHandlerImpl(ZUtils::Unknown*, ZStudio::Control* control) : EntryComboHandler(control, "modeCombo")
{
    QObject::connect(mCombo.data(), &QComboBox::activated, this, &ModeHandlerImpl::onModeActivated);
    update();
}

ZUtils::Result ModeHandlerImpl::update()
{
    fill();
    select();
    return ZUtils::kSuccess;
}

void ModeHandlerImpl::fill()
{
    if (!mCombo)
        return;
    const QSignalBlocker quiet(mCombo.data());
    mCombo->clear();
    ZUtils::Ptr<PuppetModeElement> element = ZStudio::entryObject<PuppetModeElement>(mEntry.get());
    ZUtils::Ptr<ZAnimation::Puppet> puppet;
    ZUtils::Ptr<ZAnimation::Machine> machine;
    if (element)
        element->getPuppet(puppet.put());
    if (puppet)
        puppet->getMachine(machine.put());
    mCombo->addItem(kNoModeText);
    mCombo->addItem(kStartModeText);
    mCombo->addItems(modeNames(machine.get()));
}

void ModeHandlerImpl::select()
{
    if (!mCombo)
        return;
    ZUtils::Ptr<PuppetModeElement> element = ZStudio::entryObject<PuppetModeElement>(mEntry.get());
    const uint32_t mode = element ? element->getMode() : PuppetModeElement::kNoMode;
    QString wanted = kNoModeText;
    if (mode == 0) {
        wanted = kStartModeText;
    } else if (mode != PuppetModeElement::kNoMode) {
        ZUtils::CSymbolManager symbols;
        wanted = symbols && symbols->isMapped(mode) ? QString::fromUtf8(symbols->name(mode)) : QString();
    }
    const int row = mCombo->findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0 || wanted.isEmpty()) {
        Z_LOG_ERROR(kShowPlanCategory, "Couldn't set the correct item '%s' in the mode combo box",
                    wanted.toUtf8().constData());
        return;
    }
    const QSignalBlocker quiet(mCombo.data());
    mCombo->setCurrentIndex(row);
}

void ModeHandlerImpl::onModeActivated(int index)
{
    if (!mCombo || !mEntry)
        return;
    const QString text = mCombo->itemText(index);
    uint32_t mode = PuppetModeElement::kNoMode;
    if (text == kStartModeText) {
        mode = 0;
    } else if (text != kNoModeText) {
        ZUtils::CSymbolManager symbols;
        const uint32_t id = symbols ? symbols->lookup(text.toUtf8().constData()) : 0;
        if (id != 0 && symbols->isMapped(id))
            mode = id;
    }
    // One undo step of the host per choice.
    ZUtils::Ptr<ZStudio::ValueDesc> description = ZStudio::createValueDesc(kPuppetModeKey, "Mode", "", "", 0);
    auto value = ZUtils::make<ModeValue>(nullptr, mEntry.get(), description.get(), &PuppetModeElement::getMode,
                                         &PuppetModeElement::setMode);
    ZUtils::Ptr<ZStudio::ValueChangeService> changes(ZStudio::kValueChangeServiceClass);
    ZUtils::Ptr<ZStudio::Variant> variant = ZStudio::createUIntVariant(mode);
    if (changes && value && variant)
        changes->requestChange(mEntry.get(), value.get(), variant.get());
    ZStudio::announceEntryChanged(mEntry.get());
}

} // namespace StdElemPuppetModeHelpers

CPuppetModeElementClassDescBase::CPuppetModeElementClassDescBase()
{
    describeElementClass(*this, "Change Puppet Mode", "A timeline element that changes the mode on a puppet.",
                         puppetModeIcon());
    addInterfaceId(PuppetModeElement::kIID);
}

PuppetModeElementDescImpl::PuppetModeElementDescImpl()
    : mMode(ZUtils::make<StdElemPuppetModeHelpers::ModeDescImpl>("Mode"))
{
    describeInterface(*this, PuppetModeElement::kIID, "Change Puppet Mode Element",
                      "An Element that changes the mode on a puppet", puppetModeIcon());
    setGroup(
        ZStudio::createPageDesc("Change Puppet Mode", nullptr, nullptr, "zstudio/showplan/design/puppetmodeelement"));
    addRow(
        ZStudio::createObjectValueDesc(kPuppetModeElementPuppetKey, "Puppet", "The puppet whose mode will be changed.",
                                       "<H3>Puppet</H3><P>The puppet obejct whose mode is changed by this element.</P>",
                                       ZAnimation::Puppet::kIID, 1, 1),
        ZStudio::bindValue<ModePuppetValue>(&PuppetModeElement::getPuppet, &PuppetModeElement::setPuppet));
}

void PuppetModeElementDescImpl::addWatchers(ZStudio::InterfaceControlGroup* group,
                                            const std::vector<ZUtils::Ptr<ZStudio::Value>>& values)
{
    addEntryControl(group, mMode.get(), boundEntry(values.empty() ? nullptr : values[0].get()).get());
}

ZUtils::Result PuppetModeElementDescImpl::getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown*,
                                                               ZUtils::Unknown*, ZUtils::Unknown** out)
{
    return referencedObjectOf(object, &PuppetModeElement::getPuppet, out);
}

CPuppetStopElementClassDescBase::CPuppetStopElementClassDescBase()
{
    describeElementClass(*this, "Stop Puppet Animation", "A timeline element that starts or stops a puppet animation.",
                         puppetStopIcon());
    addInterfaceId(PuppetStopElement::kIID);
}

PuppetStopElementDescImpl::PuppetStopElementDescImpl()
{
    describeInterface(*this, PuppetStopElement::kIID, "Stop Puppet Animation Element",
                      "An Element that starts or stops a puppet animating", puppetStopIcon());
    setGroup(ZStudio::createPageDesc("Stop Puppet Animation", nullptr, nullptr,
                                     "zstudio/showplan/design/puppetstopelement"));
    addRow(ZStudio::createObjectValueDesc(kPuppetStopElementPuppetKey, "Puppet", "The puppet to be started or stopped.",
                                          "<H3>Puppet</H3><P>The puppet object that will be started or stopped.</P>",
                                          ZAnimation::Puppet::kIID, 1, 1),
           ZStudio::bindValue<StopPuppetValue>(&PuppetStopElement::getPuppet, &PuppetStopElement::setPuppet));
    addRow(ZStudio::createValueDesc(kPuppetStopElementStopKey, "Stop",
                                    "Check if the puppet is to be stopped, uncheck if it is to be started.",
                                    "<H3>Stop</H3><P>Check this field is the puppet is to be stopped by this element, "
                                    "or uncheck if the puppet is to be started.</P>",
                                    0),
           ZStudio::bindValue<StopValue>(&PuppetStopElement::getStop, &PuppetStopElement::setStop));
}

ZUtils::Result PuppetStopElementDescImpl::getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown*,
                                                               ZUtils::Unknown*, ZUtils::Unknown** out)
{
    return referencedObjectOf(object, &PuppetStopElement::getPuppet, out);
}

} // namespace ZShowPlan
