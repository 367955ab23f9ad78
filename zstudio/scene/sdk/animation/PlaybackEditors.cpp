/*
 * Sets up the property pages for animation set links, playbacks and puppets, and the names and
 * icons for these and for state machines. Each handler does its work in its constructor: it
 * describes the ids it answers for, then fills a table whose rows pair a value description with a
 * getter and setter of the edited type. Building controls later only reads that table, so a page's
 * rows are fixed once its handler exists. The static objects at the end carry the handlers and the
 * interface and class descriptions into the plug-in's registration as the library is loaded.
 */
#include "AnimationPictures.h"
#include "SelectionPage.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zanimation/Chain.h"
#include "zanimation/Machine.h"
#include "zanimation/Playback.h"
#include "zanimation/Puppet.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/AnimationPlayback.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/ObjectValueCreator.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/Subscriptions.h"
#include "zsscene/AnimationEditors.h"
#include "zstoreshell/ObjectSet.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZAnimation::AnimationSetLink;
using ZAnimation::Machine;
using ZAnimation::Playback;
using ZAnimation::Puppet;
using ZShell::AttributeProvider;

constexpr uint32_t kPuppetClassFlags = 0x20002;
constexpr uint32_t kMachineClassFlags = 0x1105;
// The playback class's second id list.
constexpr ZUtils::UUID kPlaybackSecondaryIds[] = {
    ZUtils::UUID::literal("{59C00676-819A-11D9-8001-000EA6B57523}"),
    ZUtils::UUID::literal("{59C00678-819A-11D9-8001-000EA6B57523}"),
    ZUtils::UUID::literal("{59C00677-819A-11D9-8001-000EA6B57523}"),
};

// Shared by the rows that refer to an object, so that they differ only in their texts and in the
// interface an object must offer to be accepted. The trailing arguments apply to all of these rows
// alike; a row needing others has to call makeObjectValueDesc itself.
ZUtils::Ptr<ControlDesc> objectDesc(const char* key, const char* label, const char* tip, const ZUtils::UUID& accepted)
{
    return makeObjectValueDesc({key, label, tip, nullptr}, accepted, 1, true, true);
}

// The animation set and the object it animates; a link refers to no objects of its own.
class AnimationSetLinkHandlerImpl final : public SceneHandlerBase<> {
public:
    // Fills mPage once, for every link shown later: the rows hold member function pointers, not a
    // link, so the edited object comes in only with createControls.
    AnimationSetLinkHandlerImpl()
    {
        // Both the interface id and the class id are described, though createControls builds the
        // page for the interface id alone.
        describe("AnimationSetLink", "AnimationSetLink",
                 registerAnimationIcon("zstudio:scene:animationsetlink", AnimationPicture::SetLink).get(),
                 {AnimationSetLink::kIID, ZAnimation::CAnimationSetLink::kCLSID});
        mPage.setGroup(createPageDesc("AnimationSetLink", "AnimationSetLink properties",
                                      "<H3>AnimationSetLink properties</H3><P></P>", "zstudio/scene/animationsetlink"));
        mPage.addRow(
            objectDesc(kAnimationSetLinkAnimationsKey, "Animations", "The animations", ZShell::ObjectSet::kIID),
            bindValue<PtrFnValueImpl<AnimationSetLink, ZShell::ObjectSet>>(&AnimationSetLink::getAnimationSet,
                                                                           &AnimationSetLink::setAnimationSet));
        // The bound value is typed by the interface that the getter and setter exchange, and the
        // description names the same interface as the accepted one. The two have to agree, or the
        // row would offer objects that its setter can't take.
        mPage.addRow(
            objectDesc(kAnimationSetLinkAnimatingKey, "Animating", "The animated object", AttributeProvider::kIID),
            bindValue<PtrFnValueImpl<AnimationSetLink, AttributeProvider>>(&AnimationSetLink::getAttributes,
                                                                           &AnimationSetLink::setAttributes));
    }

    // Adds the table's rows and the playback box for the interface id. For another id, such as the
    // class id that is described too, it succeeds without adding anything, so the caller sees no
    // error and the page isn't built a second time.
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != AnimationSetLink::kIID)
            return ZUtils::kSuccess;
        // The playback box is passed as a raw pointer to a description that mPlayback keeps alive
        // as long as the handler.
        return buildWithControl(mPage, id, object, page, mPlayback.get());
    }

    // An empty set, whatever the link holds.
    ZUtils::Result getReferencedObjects(const ZUtils::UUID&, ZUtils::Unknown*, ZUtils::Unknown*, ZUtils::Unknown*,
                                        ZUtils::Unknown** out) override
    {
        // The result is handed over by detach, so the caller owns the reference in out and must
        // release it. If the creation fails without making a set, out becomes null and the failure
        // code is returned beside it.
        ZUtils::Ptr<ZStudio::ObjectSet> set;
        const ZUtils::Result result = createReferencedObjectSet(nullptr, set.put());
        *out = set.detach();
        return result;
    }

private:
    ValueGroupTable mPage;
    // One description serves all link pages; it is made with the handler, before the constructor's
    // body runs.
    ZUtils::Ptr<SimpleControlDesc<StdObjAnimationHelpers::AnimationPlaybackHandler>> mPlayback =
        StdObjAnimationHelpers::createSimpleControlDesc("Playback");
};

// Only the table is filled here; turning it into controls is left to TablePageHandler, with no
// extra box such as the link's page has.
class PlaybackHandlerImpl final : public TablePageHandler<Playback> {
public:
    PlaybackHandlerImpl()
    {
        describe("Playback", "A Node used to playback animation on other nodes",
                 registerAnimationIcon("zstudio:scene:playback", AnimationPicture::Playback).get(),
                 {Playback::kIID, ZAnimation::CPlayback::kCLSID});
        mPage.setGroup(createPageDesc("Playback", "Playback properties", "<H3>Playback Properties</H3><P></P>",
                                      "zstudio/scene/playback"));
        mPage.addRow(
            objectDesc(kPlaybackAnimationsKey, "Animations", "The animations to play", ZShell::ObjectSet::kIID),
            bindValue<PtrFnValueImpl<Playback, ZShell::ObjectSet>>(&Playback::getAnimations, &Playback::setAnimations));
        mPage.addRow(
            objectDesc(kPlaybackTargetKey, "Target", "The target for the animation to play on",
                       AttributeProvider::kIID),
            bindValue<PtrFnValueImpl<Playback, AttributeProvider>>(&Playback::getTarget, &Playback::setTarget));
        mPage.addRow(objectDesc(kPlaybackTweenerKey, "Tweener",
                                "Describes how to transition from one animation to the next",
                                ZAnimation::AnimationTweener::kIID),
                     bindValue<PtrFnValueImpl<Playback, ZAnimation::AnimationTweener>>(&Playback::getTweener,
                                                                                       &Playback::setTweener));
        // The one row here that holds a plain value and not an object reference, hence
        // makePlainValueDesc and FnValueImpl in place of the object forms used above.
        mPage.addRow(
            makePlainValueDesc(
                {kPlaybackAutoPlayKey, "AutoPlay", "Whether animations start to play immediately", nullptr}, 0),
            bindValue<FnValueImpl<Playback, bool>>(&Playback::getAutoPlay, &Playback::setAutoPlay));
    }
};

using MachineCreator = ObjectValueCreatorBase<ZAnimation::CMachine>;

// The puppet's three references; its setters refuse while the puppet executes.
class PuppetHandlerImpl final : public PageHandler<Puppet> {
public:
    // The rows call the puppet's setters directly, so a change made while it executes comes back
    // from the setter as a refusal and isn't held back for later.
    PuppetHandlerImpl()
    {
        describe("Puppet", "An animated entity.",
                 registerAnimationIcon("zstudio:scene:puppet", AnimationPicture::Puppet).get(),
                 {Puppet::kIID, ZAnimation::CPuppet::kCLSID});
        mPage.setGroup(
            createPageDesc("Puppet", "Puppet properties", "<H3>Puppet properties</H3><P></P>", "zstudio/scene/puppet"));
        mPage.addRow(objectDesc(kPuppetAnimatingKey, "Animating",
                                "The source of the attributes that this puppet is animating", AttributeProvider::kIID),
                     bindValue<PtrFnValueImpl<Puppet, AttributeProvider>>(&Puppet::getAttributeProvider,
                                                                          &Puppet::setAttributeProvider));
        // The creator is wrapped around the description of this row alone; the other two accept
        // existing objects only. mCreator can be used here although it is declared below, since
        // member initialisers run before the constructor's body.
        mPage.addRow(withCreator(objectDesc(kPuppetMachineKey, "Machine",
                                            "The state machine used to control the evoluation of geometry animation "
                                            "through different states",
                                            Machine::kIID),
                                 mCreator.get()),
                     bindValue<PtrFnValueImpl<Puppet, Machine>>(&Puppet::getMachine, &Puppet::setMachine));
        mPage.addRow(
            objectDesc(kPuppetAnimationsKey, "Animations",
                       "The animation set that is played out on the AttributeProvider", ZShell::ObjectSet::kIID),
            bindValue<PtrFnValueImpl<Puppet, ZShell::ObjectSet>>(&Puppet::getAnimations, &Puppet::setAnimations));
    }

private:
    // The machine row's chooser also offers a new machine.
    ZUtils::Ptr<MachineCreator> mCreator = ZUtils::make<MachineCreator>();
};

// State machines are named and shown, with no page.
class MachineHandlerImpl final : public SceneHandlerBase<> {
public:
    // Fills no table, so a machine gets its name and icon from here and nothing to edit.
    MachineHandlerImpl()
    {
        describe("Machine", "A state machine for managing animation transitions.",
                 registerAnimationIcon("zstudio:scene:machine", AnimationPicture::Machine).get(),
                 {Machine::kIID, ZAnimation::CMachine::kCLSID});
    }
};

// The link registers its handler, interface description and class description as separate objects,
// while the types below do the same through one SceneEditorClasses object each. These are
// namespace-scope constants: their constructors run at load time and nothing else in the code
// refers to them.
const PluginSingleton<AnimationSetLinkHandlerImpl> sSetLinkHandler(kAnimationSetLinkHandlerClass,
                                                                   "ZStudio::AnimationSetLinkHandlerImpl",
                                                                   "AnimationSetLinkHandlerImpl", "zsscene");
const SceneDescClass<SceneInterfaceDescOf<AnimationSetLink>> sSetLinkInterfaceDesc(AnimationSetLink::kIID,
                                                                                   "ZAnimation::AnimationSetLink",
                                                                                   "zsscene");
const SceneDescClass<SceneClassDescOf<ZAnimation::CAnimationSetLink>> sSetLinkClassDesc(
    ZAnimation::CAnimationSetLink::kCLSID, "ZAnimation::CAnimationSetLink", "zsscene");

// The second id list is a template argument, so it must stay a constant with static storage; a
// local or computed array wouldn't compile here.
const SceneEditorClasses<PlaybackHandlerImpl, BasedInterfaceDesc<Playback>,
                         SecondaryIdsClassDesc<ZAnimation::CPlayback, kPlaybackSecondaryIds>>
    sPlaybackClasses(kPlaybackHandlerClass, Playback::kIID, "ZAnimation::Playback", ZAnimation::CPlayback::kCLSID,
                     "ZAnimation::CPlayback", "zsscene");

// Unlike the playback, the puppet names ZScene::Container explicitly as the second argument of its
// interface description. Its class flags are also a template argument and so must be a
// compile-time constant.
const SceneEditorClasses<PuppetHandlerImpl, BasedInterfaceDesc<Puppet, ZScene::Container>,
                         FlaggedClassDesc<ZAnimation::CPuppet, kPuppetClassFlags>>
    sPuppetClasses(kPuppetHandlerClass, Puppet::kIID, "ZAnimation::Puppet", ZAnimation::CPuppet::kCLSID,
                   "ZAnimation::CPuppet", "zsscene");

// Uses the plain interface description, as the set link does, but a class description with flags,
// as the puppet does.
const SceneEditorClasses<MachineHandlerImpl, SceneInterfaceDescOf<Machine>,
                         FlaggedClassDesc<ZAnimation::CMachine, kMachineClassFlags>>
    sMachineClasses(kMachineHandlerClass, Machine::kIID, "ZAnimation::Machine", ZAnimation::CMachine::kCLSID,
                    "ZAnimation::CMachine", "zsscene");

} // namespace

} // namespace ZStudio
