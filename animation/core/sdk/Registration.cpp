// The classes of the animation library, installed when the library is loaded and
// removed when it is unloaded (library "zanimation", priority 0).
#include "AnimationChainImpl.h"
#include "AnimationSetLinkImpl.h"
#include "AnimationTweenerImpl.h"
#include "AnimatorImpl.h"
#include "BlendPointImpl.h"
#include "BlendedAnimationImpl.h"
#include "BlenderImpl.h"
#include "KeyTrackImpl.h"
#include "PlaybackImpl.h"
#include "TrackAnimationImpl.h"
#include "TrackSetImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZAnimation {

namespace {

// Shared by all the registrations below, so the classes carry one library name. Being constexpr,
// it is set before the registration objects are constructed at load time and can be passed to
// their constructors.
constexpr const char* kLibrary = "zanimation";

// Pairs a class with the factory that can also create it as part of an outer object. The factory
// is instantiated for the class itself, so the header defining each implementation has to be
// included above.
template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;

// The registrations work through their lifetime alone: constructing one installs its class,
// destroying it removes the class. Within this source they are constructed from top to bottom and
// destroyed in reverse. They have internal linkage, so no other source can refer to them.
const Aggregatable<AnimationSetLinkImpl> sSetLink(CAnimationSetLink::kCLSID, "ZAnimation::CAnimationSetLink",
                                                  "Animationsetlink", kLibrary);
const Aggregatable<AnimatorImpl> sAnimator(CAnimator::kCLSID, "ZAnimation::CAnimator", "Animator", kLibrary);
const Aggregatable<AnimationChainImpl> sAnimationChain(CAnimationChain::kCLSID, "ZAnimation::CAnimationChain",
                                                       "AnimationChain", kLibrary);
// The two tweeners have separate class ids, so a caller chooses between them by the id it creates.
const Aggregatable<StaticAnimationTweenerImpl> sStaticTweener(CStaticAnimationTweener::kCLSID,
                                                              "ZAnimation::CStaticAnimationTweener",
                                                              "StaticAnimationTweener", kLibrary);
const Aggregatable<ActiveAnimationTweenerImpl> sActiveTweener(CActiveAnimationTweener::kCLSID,
                                                              "ZAnimation::CActiveAnimationTweener",
                                                              "ActiveAnimationTweener", kLibrary);
// The compiler does not check the two name strings against the type or the id. When a line is
// copied for a new class, the type, id and both names must all be changed.
const Aggregatable<TrackSetImpl> sTrackSet(CTrackSet::kCLSID, "ZAnimation::CTrackSet", "TrackSet", kLibrary);
const Aggregatable<TrackAnimationImpl> sTrackAnimation(CTrackAnimation::kCLSID, "ZAnimation::CTrackAnimation",
                                                       "TrackAnimation", kLibrary);
// This is the same id that the CPlayback constructor hands to its Ptr, so the holder and the
// registration cannot drift apart.
const Aggregatable<PlaybackImpl> sPlayback(CPlayback::kCLSID, "ZAnimation::CPlayback", "Playback", kLibrary);
const Aggregatable<AnimationBlendPointImpl> sBlendPoint(CAnimationBlendPoint::kCLSID,
                                                        "ZAnimation::CAnimationBlendPoint", "AnimationBlendPoint",
                                                        kLibrary);
const Aggregatable<AnimationBlendSpaceImpl> sBlendSpace(CAnimationBlendSpace::kCLSID,
                                                        "ZAnimation::CAnimationBlendSpace", "AnimationBlendSpace",
                                                        kLibrary);
const Aggregatable<AnimationBlenderImpl> sBlender(CAnimationBlender::kCLSID, "ZAnimation::CAnimationBlender",
                                                  "AnimationBlender", kLibrary);
// Registered under the implementation's own name, with an id from a free constant instead of a
// holder's kCLSID.
const Aggregatable<BlendedAnimationImpl> sBlendedAnimation(kBlendedAnimationClass, "ZAnimation::BlendedAnimationImpl",
                                                           "BlendedAnimationImpl", kLibrary);
// From here on there is one track class per value type, each with an id constant of its own. A
// further value type needs its own implementation, id and registration.
const Aggregatable<IntKeyTrackImpl> sIntKeyTrack(kIntKeyTrackClass, "ZAnimation::CIntKeyTrack", "IntKeyTrack",
                                                 kLibrary);
const Aggregatable<FloatKeyTrackImpl> sFloatKeyTrack(kFloatKeyTrackClass, "ZAnimation::CFloatKeyTrack", "FloatKeyTrack",
                                                     kLibrary);
const Aggregatable<Vec2fKeyTrackImpl> sVec2fKeyTrack(kVec2fKeyTrackClass, "ZAnimation::CVec2fKeyTrack", "Vec2fKeyTrack",
                                                     kLibrary);
const Aggregatable<Vec3fKeyTrackImpl> sVec3fKeyTrack(kVec3fKeyTrackClass, "ZAnimation::CVec3fKeyTrack", "Vec3fKeyTrack",
                                                     kLibrary);
const Aggregatable<Vec4fKeyTrackImpl> sVec4fKeyTrack(kVec4fKeyTrackClass, "ZAnimation::CVec4fKeyTrack", "Vec4fKeyTrack",
                                                     kLibrary);
const Aggregatable<Quat4fKeyTrackImpl> sQuat4fKeyTrack(kQuat4fKeyTrackClass, "ZAnimation::CQuat4fKeyTrack",
                                                       "Quat4fKeyTrack", kLibrary);
// Constructed last, so it is the first to be removed at unload.
const Aggregatable<Color4bKeyTrackImpl> sColor4bKeyTrack(kColor4bKeyTrackClass, "ZAnimation::CColor4bKeyTrack",
                                                         "Color4bKeyTrack", kLibrary);

} // namespace

} // namespace ZAnimation
