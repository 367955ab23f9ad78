#include "PlayAnimationPage.h"

#include <cfloat>
#include <string>

#include "PlayAnimationEditCmd.h"
#include "classes/PlanClassDescs.h"
#include "common/EntrySet.h"
#include "common/PlanAnimation.h"
#include "common/PlanContext.h"
#include "common/PlanIcons.h"
#include "element/ElementActions.h"
#include "playanimation/PlayAnimationEditorDlg.h"
#include "zanimation/Chain.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorToggle.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/ShowEditor.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandesignprops/TimeElementHandler.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Symbol.h"

namespace ZShowPlan {

namespace {

using OffsetValue = ZStudio::AdaptFnValueImpl<PlayAnimationElement, float, Time, SecondsAdapter>;
using BindingValue = ZStudio::PtrFnValueImpl<PlayAnimationElement, ZAnimation::AnimationSetLink>;
using SpeedValue = ZStudio::FnValueImpl<PlayAnimationElement, float>;
using AnimationValue = ZStudio::AdaptArgFnValueImpl<PlayAnimationElement, uint32_t, int>;

// The key of the animation name the combo changes through the host (no row of the page).
constexpr const char* kPlayAnimationNameKey = "zstudio:showplan:PlayAnimationElementAnimation";

uint32_t animationName(int, PlayAnimationElement* element)
{
    return element->getAnimation();
}

ZUtils::Result setAnimationName(int, PlayAnimationElement* element, uint32_t name)
{
    return element->setAnimation(name);
}

// A running figure on a film strip.
const std::vector<const char*> kPlayAnimationPicture = {
    "################", "#..............#", "#.....xx.......#", "#.....xx.......#",
    "#....xxxx.x....#", "#...x.xx.x.....#", "#..x..xxx......#", "#.....xx.......#",
    "#.....x.x......#", "#....x...x.....#", "#...x....xx....#", "#..............#",
    "################", "# ## ## ## ## ##", "                ", "                ",
};

ZStudio::Icon* playAnimationIcon()
{
    static const ZUtils::Ptr<ZStudio::Icon> sIcon =
        pictureIcon("zstudio:showplan:playanimation", kPlayAnimationPicture,
                    {"  c None", "# c #302954", ". c #FCCBE0", "x c #F22F85"});
    return sIcon.get();
}

using AnimationToggleHandler =
    ZStudio::EditorToggleHandler<PlayAnimationCtxt, ZStudio::PlayAnimationEditorDlgImpl, kEditPlayAnimationCmdClass>;

} // namespace

namespace StdElemPlayAnimationHelpers {

AnimationHandlerImpl::AnimationHandlerImpl(ZUtils::Unknown*, ZStudio::Control* control)
    : EntryComboHandler(control, "animationCombo")
{
    QObject::connect(mCombo.data(), &QComboBox::activated, this, &AnimationHandlerImpl::onAnimationActivated);
    fill();
}

void AnimationHandlerImpl::insertSorted(std::vector<Row>& rows, Row row)
{
    size_t low = 0;
    size_t high = rows.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (rows[middle].key == row.key) {
            low = middle;
            break;
        }
        if (rows[middle].name <= row.name)
            low = middle + 1;
        else
            high = middle;
    }
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(low), std::move(row));
}

void AnimationHandlerImpl::fill()
{
    ZUtils::Ptr<PlayAnimationElement> element = ZStudio::entryObject<PlayAnimationElement>(mEntry.get());
    if (!element || !mCombo)
        return;
    const QSignalBlocker quiet(mCombo.data());
    ZUtils::Ptr<ZShell::ObjectSet> set = animationSetOf(element.get());
    const uint32_t current = element->getAnimation();
    ZUtils::Ptr<ZUtils::SymbolIDCollector> keys;
    ZUtils::CSymbolManager symbols;
    if (set && ZUtils::succeeded(set->getKeys(keys.put())) && keys) {
        ZUtils::forEachItem(keys.get(), [&](uint32_t key) {
            ZUtils::Ptr<ZAnimation::Animation> animation;
            if (ZUtils::succeeded(set->getObject(key, ZAnimation::Animation::kIID, animation.putVoid())) && animation)
                insertSorted(mRows, {key, symbols ? symbols->name(key) : "", animation});
        });
    }
    // An element naming no known animation plays the first one.
    if ((current == 0 || !symbols || !symbols->isMapped(current)) && !mRows.empty())
        element->setAnimation(mRows.front().key);
    const uint32_t shown = element->getAnimation();
    for (size_t i = 0; i < mRows.size(); ++i) {
        mCombo->addItem(QString::fromUtf8(mRows[i].name.c_str()));
        if (mRows[i].key == shown)
            mCombo->setCurrentIndex(static_cast<int>(i));
    }
    ZStudio::announceEntryChanged(mEntry.get());
}

void AnimationHandlerImpl::onAnimationActivated(int index)
{
    if (!mEntry || index < 0 || static_cast<size_t>(index) >= mRows.size())
        return;
    // One undo step of the host per choice.
    ZUtils::Ptr<ZStudio::ValueDesc> description =
        ZStudio::createValueDesc(kPlayAnimationNameKey, "Animation", "", "", 0);
    auto value =
        ZUtils::make<AnimationValue>(nullptr, mEntry.get(), description.get(), &animationName, &setAnimationName,
                                     ZStudio::ArgumentAccess<PlayAnimationElement, uint32_t, int>{});
    ZUtils::Ptr<ZStudio::ValueChangeService> changes(ZStudio::kValueChangeServiceClass);
    ZUtils::Ptr<ZStudio::Variant> variant = ZStudio::createUIntVariant(mRows[static_cast<size_t>(index)].key);
    if (changes && value && variant)
        changes->requestChange(mEntry.get(), value.get(), variant.get());
    ZStudio::announceEntryChanged(mEntry.get());
}

} // namespace StdElemPlayAnimationHelpers

CPlayAnimationElementDescImpl::CPlayAnimationElementDescImpl()
{
    setClassId(CPlayAnimationElement::kCLSID);
    describeElementClass(*this, "Play Animation", "A timeline element that plays an animation.", playAnimationIcon());
    addInterfaceId(TaggableElement::kIID);
    addInterfaceId(PlayAnimationElement::kIID);
}

ZUtils::Result CPlayAnimationElementDescImpl::addContextCommands(ZUtils::Unknown* object, ZStudio::ContextMenu* menu)
{
    ZUtils::Ptr<ZStudio::Entry> entry;
    if (!object || ZUtils::failed(entry.query(object)))
        return ZUtils::kSuccess;
    ZUtils::Ptr<PlayAnimationElement> element = ZStudio::entryObject<PlayAnimationElement>(entry.get());
    ZUtils::Ptr<ZAnimation::AnimationSetLink> binding;
    if (element)
        element->getBinding(binding.put());
    return binding ? ZStudio::addEditContextCommands(entry.get(), menu) : ZUtils::kSuccess;
}

ZUtils::Result CPlayAnimationElementDescImpl::activateObject(ZUtils::Unknown* object, const ZUtils::UUID& verb,
                                                             ZUtils::Unknown*)
{
    return ZStudio::executeEditAction(object, verb, kEditPlayAnimationCmdClass);
}

PlayAnimationElementDescImpl::PlayAnimationElementDescImpl()
    : mAnimation(ZUtils::make<StdElemPlayAnimationHelpers::AnimationDescImpl>("Animation")),
      mToggle(ZStudio::createSimpleControlDesc<AnimationToggleHandler>(""))
{
    describeInterface(*this, PlayAnimationElement::kIID, "Play Animation Element",
                      "An Element that plays an animation on a transform", playAnimationIcon());
    setGroup(
        ZStudio::createPageDesc("Play Animation", nullptr, nullptr, "zstudio/showplan/design/playanimationelement"));
    const char* window = "<P>This element does not have to play the entire animation. The start and end times define "
                         "a window within the animation duration that is played.</P>";
    addRow(
        ZStudio::createRangeValueDesc(
            kPlayAnimationStartOffsetKey, "Start Offset", "Time offset within the animation to start playback",
            (std::string("<H3>Start Offset</H3>") + window).c_str(), 1, 0.0f, FLT_MAX, 0.001f),
        ZStudio::bindValue<OffsetValue>(&PlayAnimationElement::getStartOffset, &PlayAnimationElement::setStartOffset));
    addRow(ZStudio::createRangeValueDesc(
               kPlayAnimationEndOffsetKey, "End Offset", "Time offset within the animation to finish playback",
               (std::string("<H3>End Offset</H3>") + window).c_str(), 1, 0.0f, FLT_MAX, 0.001f),
           ZStudio::bindValue<OffsetValue>(&PlayAnimationElement::getEndOffset, &PlayAnimationElement::setEndOffset));
    addRow(ZStudio::createObjectValueDesc(kPlayAnimationSetLinkKey, "AnimationSetLink",
                                          "The object binding animations to some animated objects.", nullptr,
                                          ZAnimation::AnimationSetLink::kIID, 1, 1),
           ZStudio::bindValue<BindingValue>(&PlayAnimationElement::getBinding, &PlayAnimationElement::setBinding));
    addRow(ZStudio::createValueDesc(kPlayAnimationDurationKey, "Animation Duration",
                                    "The duration of the underlying animation", nullptr, 0),
           ZStudio::bindValue<OffsetValue>(&PlayAnimationElement::getAnimationLength, nullptr));
    addRow(ZStudio::createRangeValueDesc(
               kPlayAnimationSpeedKey, "Speed", "A multiplier for the speed at which the animation is played",
               "<H3>Speed</H3><P>The speed controls allows you to modify the speed at which the animation is played "
               "out. A negative speed will also reverse the direction of the animation.</P>",
               1, -FLT_MAX, FLT_MAX, 0.1f),
           ZStudio::bindValue<SpeedValue>(&PlayAnimationElement::getSpeed, &PlayAnimationElement::setSpeed));
}

void PlayAnimationElementDescImpl::addLeadingControls(ZStudio::InterfaceControlGroup* group, ZStudio::Entry* entry)
{
    addEntryControl(group, mAnimation.get(), entry);
}

void PlayAnimationElementDescImpl::addWatchers(ZStudio::InterfaceControlGroup* group,
                                               const std::vector<ZUtils::Ptr<ZStudio::Value>>& values)
{
    enum { kStart, kEnd, kBinding, kDuration, kSpeed };
    for (int offset : {kStart, kEnd}) {
        ZUtils::Ptr<ZStudio::SourceValueConstraint> constraint;
        if (ZUtils::succeeded(constraint.create(ZStudio::kSourceValueConstraintClass)) && constraint) {
            constraint->setValues(values[kDuration].get(), values[offset].get());
            group->addValue(constraint.get());
        }
    }
    // A new binding or speed changes the duration and the offsets.
    ZUtils::Ptr<ZStudio::MultiValueWatcher> watcher;
    if (ZUtils::succeeded(watcher.create(ZStudio::kMultiValueWatcherClass)) && watcher) {
        for (int row : {kBinding, kSpeed, kStart, kEnd, kDuration})
            watcher->watchValue(values[row].get());
        group->addValue(watcher.get());
    }
    ZUtils::Ptr<ZStudio::Entry> entry = boundEntry(values[kStart].get());
    // The page always leaves the element's context attached.
    findPlayAnimationCtxt(entry.get());
    addEntryControl(group, mToggle.get(), entry.get());
}

ZUtils::Result PlayAnimationElementDescImpl::getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown*,
                                                                  ZUtils::Unknown*, ZUtils::Unknown** out)
{
    return referencedObjectOf(object, &PlayAnimationElement::getBinding, out);
}

} // namespace ZShowPlan
