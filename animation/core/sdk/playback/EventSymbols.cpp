// The animator's event symbols: fixed ids for "AnimationStart", "AnimationEnd" and
// "AnimationChained", bound by the library's symbol provider so that texts naming the
// events read back as the ids the animator sends.
#include "zanimation/Animation.h"
#include "zutils/SymbolTableProvider.h"

namespace ZAnimation {

namespace {

constexpr ZUtils::SymbolBinding kEventSymbols[] = {
    {"AnimationStart", kAnimationStart},
    {"AnimationEnd", kAnimationEnd},
    {"AnimationChained", kAnimationChained},
};

constexpr ZUtils::UUID kEventSymbolsInstallerClass = ZUtils::UUID::literal("{2896081E-697C-11DF-A853-001BFC65C205}");

const ZUtils::SymbolTableRegistration<kEventSymbols> sEventSymbols(kEventSymbolsInstallerClass,
                                                                   "ZAnimation::eventSymbolsInstaller",
                                                                   "Symbol mappings", "zanimation");

} // namespace

} // namespace ZAnimation
