/*
 * Describes animations to the editor: a page with duration, playouts and a playback control, a
 * command that shows or hides the curve editor, and plain class descriptions for animations that
 * are parts of others. AnimationHandlerImpl and EditAnimationCmd are tied together by the
 * command's class id, which the handler takes as a template argument. The two text rows call free
 * functions that format their result into static strings. The static objects at the end register
 * the command, the handler and the descriptions under the library name "zsscene".
 */
#include <stdio.h>

#include <string>

#include "AnimationPictures.h"
#include "TrackSetContexts.h"
#include "TrackSetEditorDlg.h"
#include "TrackSetEditorHandler.h"
#include "TypeDescs.h"
#include "zanimation/Blend.h"
#include "zanimation/Chain.h"
#include "zanimation/KeyTrack.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/AnimationPlayback.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/EditorDialogs.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/ShowEditor.h"
#include "zsframework/SimpleControlDesc.h"
#include "zsscene/AnimationEditors.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"

namespace ZStudio {

namespace {

using ZAnimation::Animation;

// Applies to CTrackAnimation alone, through its FlaggedClassDesc below.
constexpr uint32_t kTrackAnimationClassFlags = 0x1105;
// Shared by the five part classes through AnimationPartClassDesc, so a change here reaches all of
// them.
constexpr uint32_t kAnimationPartClassFlags = 0x40000;

// The texts are copied into the value's variant at once.
const char* durationText(int, Animation* animation)
{
    // The string is static because the function returns a pointer into it; a local would be gone
    // by the time the caller reads it. The next call overwrites the text, so the pointer must not
    // be kept.
    static std::string text;
    text = DialogBase::formatDuration(animation->getDuration());
    return text.c_str();
}

// The number of driven attributes; for a track animation also where it starts.
const char* playoutsText(int, Animation* animation)
{
    // Static for the same reason as in durationText: the returned pointer must outlive the call,
    // and it holds good until the next one.
    static std::string text;
    // The count stays 0 when the animation cannot list its attributes, so the row then reads "0"
    // instead of staying blank.
    uint32_t count = 0;
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> pairs;
    if (ZUtils::succeeded(animation->getAnimatedAttributes(pairs.put())) && pairs)
        count = static_cast<uint32_t>(ZUtils::itemsOf(pairs.get()).size());
    text = std::to_string(count);
    // This query doubles as the test for a track animation; for other kinds it fails and the text
    // is the bare number.
    ZUtils::Ptr<ZAnimation::TrackAnimation> tracks;
    if (ZUtils::succeeded(tracks.query(animation))) {
        char start[64];
        // The start is printed with two significant digits, so 12.34 appears as 12. With three
        // attributes and a start of 0.5 the row reads "3 (tracks, start at 0.5s)". The fixed words
        // take 21 characters and such a number at most a handful more, so 64 bytes are enough.
        snprintf(start, sizeof start, " (tracks, start at %.2gs)", static_cast<double>(tracks->getStart()));
        text += start;
    }
    return text.c_str();
}

using AnimationTextValue = AdaptArgFnValueImpl<Animation, const char*, int>;

constexpr EditorCommandTexts kEditAnimationTexts{
    "zstudio:scene:animation.edit", "Edit Animation...", "Edit Animation",
    "<H3>Edit Animation</H3><P>Selecting this command displays or hides the editor for the Animation curves.</P>"};

// The base class does the work; this class supplies the id, the texts and the interface the
// command applies to. The same id is given to AnimationHandlerImpl, and the command is registered
// under it below, so the three places must agree.
class EditAnimationCmd final : public EditEditorCmd<AnimationCtxt, TrackSetEditorDlgImpl> {
public:
    EditAnimationCmd() : EditEditorCmd(kEditAnimationCmdClass, kEditAnimationTexts, Animation::kIID) {}
};

// Builds on the track set editor's handler and adds the icon, the two text rows and the playback
// control.
class AnimationHandlerImpl final : public TrackSetEditorHandler<AnimationCtxt, kEditAnimationCmdClass> {
public:
    AnimationHandlerImpl() : TrackSetEditorHandler(Animation::kIID, ZAnimation::CTrackAnimation::kCLSID)
    {
        describe("Animation", "Data for changing one or more attributes over time.",
                 registerAnimationIcon("zstudio:scene:animation", AnimationPicture::Animation).get(),
                 {Animation::kIID, ZAnimation::CTrackAnimation::kCLSID});
        mPage.setGroup(createPageDesc("Animation", nullptr, nullptr, "zstudio/scene/animation"));
        // No setter is bound, so the row only displays. The text functions ignore their int
        // argument, which is why a default ArgumentAccess is enough here and in the row below.
        mPage.addRow(
            makeTextValueDesc({kAnimationDurationKey, "Duration", "The duration of the animation in seconds", nullptr},
                              0),
            bindValue<AnimationTextValue>(&durationText, nullptr, ArgumentAccess<Animation, const char*, int>{}));
        mPage.addRow(
            makeTextValueDesc(
                {kAnimationPlayoutCountKey, "Playouts", "The number of playouts of the animation", nullptr}, 0),
            bindValue<AnimationTextValue>(&playoutsText, nullptr, ArgumentAccess<Animation, const char*, int>{}));
        // mPlayback has an initializer in the class, so it already exists when this body runs. In
        // the base class constructor it would still be missing.
        setControlAfterToggle(mPlayback.get());
    }

private:
    // Kept as a member so that the handler holds a reference to the control description that it
    // hands out by plain pointer.
    ZUtils::Ptr<SimpleControlDesc<StdObjAnimationHelpers::AnimationPlaybackHandler>> mPlayback =
        StdObjAnimationHelpers::createSimpleControlDesc("Playback");
};

// These named constants serve as template arguments below. A template parameter of type const
// UUID& must refer to an object with static storage, which a temporary could not provide.
constexpr ZUtils::UUID kChainClass = ZAnimation::CAnimationChain::kCLSID;
constexpr ZUtils::UUID kActiveTweenerClass = ZAnimation::CActiveAnimationTweener::kCLSID;
constexpr ZUtils::UUID kStaticTweenerClass = ZAnimation::CStaticAnimationTweener::kCLSID;
constexpr ZUtils::UUID kBlenderClass = ZAnimation::CAnimationBlender::kCLSID;
constexpr ZUtils::UUID kBlendedClass = ZAnimation::kBlendedAnimationClass;

// The animations that are parts of others (chains, tweeners, blenders, blended
// animations): the first level sets the class, the second the display name and the
// flag word; no handler serves them.
template <const ZUtils::UUID& Id>
class AnimationPartClassDescBase0 : public ClassDescBase {
public:
    AnimationPartClassDescBase0() { setClassId(Id); }
};

// The constructor is protected, so this level can be used only through a derived class that
// supplies the name.
template <const ZUtils::UUID& Id>
class AnimationPartClassDesc : public AnimationPartClassDescBase0<Id> {
protected:
    explicit AnimationPartClassDesc(const char* name)
    {
        // The explicit this is required: the base class depends on the template parameter, so the
        // compiler does not look there for an unqualified setName or setFlags.
        this->setName(name);
        this->setFlags(kAnimationPartClassFlags);
    }
};

// This class and the four that follow add nothing but a display name. Each is a type of its own
// with a default constructor, which is what its PluginSingleton below is given.
class CAnimationChainClassDescBase final : public AnimationPartClassDesc<kChainClass> {
public:
    CAnimationChainClassDescBase() : AnimationPartClassDesc("AnimationChain") {}
};

class CActiveAnimationTweenerClassDescBase final : public AnimationPartClassDesc<kActiveTweenerClass> {
public:
    CActiveAnimationTweenerClassDescBase() : AnimationPartClassDesc("ActiveAnimationTweener") {}
};

class CStaticAnimationTweenerClassDescBase final : public AnimationPartClassDesc<kStaticTweenerClass> {
public:
    CStaticAnimationTweenerClassDescBase() : AnimationPartClassDesc("StaticAnimationTweener") {}
};

class CAnimationBlenderClassDescBase final : public AnimationPartClassDesc<kBlenderClass> {
public:
    CAnimationBlenderClassDescBase() : AnimationPartClassDesc("AnimationBlender") {}
};

// The id comes from a constant of the ZAnimation namespace, not from a class's kCLSID as with the
// other four, and the name used for its registration has no namespace prefix.
class BlendedAnimationImplClassDescBase final : public AnimationPartClassDesc<kBlendedClass> {
public:
    BlendedAnimationImplClassDescBase() : AnimationPartClassDesc("BlendedAnimationImpl") {}
};

// Registered under the id that the handler's template argument refers to.
const PluginSingleton<EditAnimationCmd> sEditAnimationCommand(kEditAnimationCmdClass,
                                                              "ZStudio::StdObjAnimationHelpers::EditAnimationCmd",
                                                              "Edit Animation...", "zsscene");
const PluginSingleton<AnimationHandlerImpl> sAnimationHandler(kAnimationHandlerClass, "ZStudio::CAnimationHandler",
                                                              "AnimationHandler", "zsscene");
// The interface description goes under the interface id, the class description after it under the
// class id.
const SceneDescClass<SceneInterfaceDescOf<Animation>> sAnimationInterfaceDesc(Animation::kIID, "ZAnimation::Animation",
                                                                              "zsscene");
const SceneDescClass<FlaggedClassDesc<ZAnimation::CTrackAnimation, kTrackAnimationClassFlags>> sTrackAnimationDesc(
    ZAnimation::CTrackAnimation::kCLSID, "ZAnimation::CTrackAnimation", "zsscene");
// The registration id is obtained from descriptionClassId with the class id and name. The id of
// the described class itself is stored inside the description by setClassId. The four
// registrations below follow the same pattern, and the name passed must match the class it belongs
// to.
const PluginSingleton<CAnimationChainClassDescBase> sChainDesc(
    descriptionClassId(kChainClass, "ZAnimation::CAnimationChain"), "CAnimationChainClassDescBase",
    "ClassDescBase implementation for CAnimationChain", "zsscene");
const PluginSingleton<CActiveAnimationTweenerClassDescBase> sActiveTweenerDesc(
    descriptionClassId(kActiveTweenerClass, "ZAnimation::CActiveAnimationTweener"),
    "CActiveAnimationTweenerClassDescBase", "ClassDescBase implementation for CActiveAnimationTweener", "zsscene");
const PluginSingleton<CStaticAnimationTweenerClassDescBase> sStaticTweenerDesc(
    descriptionClassId(kStaticTweenerClass, "ZAnimation::CStaticAnimationTweener"),
    "CStaticAnimationTweenerClassDescBase", "ClassDescBase implementation for CStaticAnimationTweener", "zsscene");
const PluginSingleton<CAnimationBlenderClassDescBase> sBlenderDesc(
    descriptionClassId(kBlenderClass, "ZAnimation::CAnimationBlender"), "CAnimationBlenderClassDescBase",
    "ClassDescBase implementation for CAnimationBlender", "zsscene");
const PluginSingleton<BlendedAnimationImplClassDescBase> sBlendedDesc(
    descriptionClassId(kBlendedClass, "BlendedAnimationImpl"), "BlendedAnimationImplClassDescBase",
    "ClassDescBase implementation for BlendedAnimationImpl", "zsscene");

} // namespace

} // namespace ZStudio
