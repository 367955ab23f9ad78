/*
 * Looks up shots and clickables by name in the database manager and hands them to the attract shot
 * selector. The setters only store names; the lookup waits until process, so the names must be set
 * before it and the objects must be findable by then. No object reference is kept between calls,
 * which is why a later cancel of a showcase shot searches by name again. createUnloadAction builds
 * the separate action that reverses the load later on.
 */
#include "ShotActions.h"

#include "ContentLog.h"
#include "content/AttractServices.h"
#include "zstore/DatabaseManager.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// The first code means that the name found no shot, the second that the selector was missing or
// did not take the shot.
constexpr ZUtils::Result kShowcaseInvalid = ZUtils::resultCode(0x80041620);
constexpr ZUtils::Result kShowcaseRefused = ZUtils::resultCode(0x80041621);

// Creates the unload action by class id, lets fill set it up, and only then passes ownership to
// the caller through detach. On failure *out is left unwritten. Because fill is a plain function
// pointer, a lambda given here can capture nothing and gets its data through context.
template <class T>
ZUtils::Result makeUndo(const ZUtils::UUID& clsid, UnloadAction** out, void (*fill)(T*, const void*) = nullptr,
                        const void* context = nullptr)
{
    ZUtils::Ptr<T> undo;
    if (ZUtils::failed(undo.create(clsid)))
        return ZUtils::kFailure;
    if (fill)
        fill(undo.get(), context);
    *out = undo.detach();
    return ZUtils::kSuccess;
}

} // namespace

ZUtils::Result AddShowcaseShotActionImpl::setShot(const char* name)
{
    // A std::string cannot be built from a null pointer, so null is stored as an empty name.
    mShot = name ? name : "";
    return ZUtils::kSuccess;
}

ZUtils::Result AddShowcaseShotActionImpl::process(ZUtils::WorkQueue*, ZUtils::WorkHandle*)
{
    Z_LOG_INFO(kContentCategory, "Adding showcase shot: %s ", mShot.c_str());
    ZUtils::Ptr<AttractShot> shot = ZStore::findNamedObject<AttractShot>(mShot.c_str());
    if (!shot) {
        Z_LOG_ERROR(kContentCategory, "Add showcase shot action has invalid shot");
        return kShowcaseInvalid;
    }
    ZUtils::Ptr<AttractShotSelector> selector(kAttractShotSelectorClass);
    if (!selector || ZUtils::failed(selector->addShowcaseShot(shot.get())))
        return kShowcaseRefused;
    return ZUtils::kSuccess;
}

ZUtils::Result AddShowcaseShotActionImpl::cancel(ZUtils::WorkQueue*)
{
    // The result of the removal is ignored, so cancelling answers success even when process never
    // added the shot.
    ZUtils::Ptr<AttractShot> shot = ZStore::findNamedObject<AttractShot>(mShot.c_str());
    ZUtils::Ptr<AttractShotSelector> selector(kAttractShotSelectorClass);
    if (shot && selector)
        selector->removeShowcaseShot(shot.get());
    return ZUtils::kSuccess;
}

ZUtils::Result AddShowcaseShotActionImpl::createUnloadAction(UnloadAction** out)
{
    // The name pointer belongs to mShot and is used only while makeUndo runs, since fill is called
    // before it returns.
    return makeUndo<UnloadShowcaseShotAction>(
        kUnloadShowcaseShotActionClass, out,
        [](UnloadShowcaseShotAction* undo, const void* shot) { undo->setShot(static_cast<const char*>(shot)); },
        mShot.c_str());
}

// kStarting picks the log texts, the result codes and the selector slot. These are ordinary
// conditions, so both branches have to compile for both instantiations.
template <class Interface, bool kStarting>
ZUtils::Result SelectorShotActionImpl<Interface, kStarting>::setShot(const char* name)
{
    mShot = name ? name : "";
    return ZUtils::kSuccess;
}

template <class Interface, bool kStarting>
ZUtils::Result SelectorShotActionImpl<Interface, kStarting>::setClickable(const char* name)
{
    mClickable = name ? name : "";
    return ZUtils::kSuccess;
}

template <class Interface, bool kStarting>
ZUtils::Result SelectorShotActionImpl<Interface, kStarting>::process(ZUtils::WorkQueue*, ZUtils::WorkHandle*)
{
    if (kStarting)
        Z_LOG_INFO(kContentCategory, "Set starting shot action. Shot: %s Clickable: %s", mShot.c_str(),
                   mClickable.c_str());
    else
        Z_LOG_INFO(kContentCategory, "Set benchmark shot action. Shot: %s Clickable: %s", mShot.c_str(),
                   mClickable.c_str());
    ZUtils::Ptr<AttractShot> shot = ZStore::findNamedObject<AttractShot>(mShot.c_str());
    ZUtils::Ptr<Clickable> clickable = ZStore::findNamedObject<Clickable>(mClickable.c_str());
    // Both objects are needed: a valid shot with an unknown clickable fails before the selector is
    // touched.
    if (!shot || !clickable) {
        if (kStarting)
            Z_LOG_ERROR(kContentCategory, "Set starting shot action has invalid shot or clickable");
        else
            Z_LOG_ERROR(kContentCategory, "Set benchmark shot action has invalid shot or clickable");
        return ZUtils::resultCode(kStarting ? 0x8004161e : 0x8004161c);
    }
    ZUtils::Ptr<AttractShotSelector> selector(kAttractShotSelectorClass);
    // A missing selector is folded into the same failure path as a refused pair. The selector's
    // own code is then replaced: the starting action answers 0x8004161f and the benchmark action
    // 0x8004161d.
    const ZUtils::Result result = !selector   ? ZUtils::kFailure
                                  : kStarting ? selector->setStartingShot(shot.get(), clickable.get())
                                              : selector->setBenchmarkShot(shot.get(), clickable.get());
    return ZUtils::failed(result) ? ZUtils::resultCode(kStarting ? 0x8004161f : 0x8004161d) : ZUtils::kSuccess;
}

template <class Interface, bool kStarting>
ZUtils::Result SelectorShotActionImpl<Interface, kStarting>::cancel(ZUtils::WorkQueue*)
{
    ZUtils::Ptr<AttractShotSelector> selector(kAttractShotSelectorClass);
    // A null pair empties the slot, so unlike the showcase cancel this needs no lookup.
    if (selector)
        kStarting ? selector->setStartingShot(nullptr, nullptr) : selector->setBenchmarkShot(nullptr, nullptr);
    return ZUtils::kSuccess;
}

template <class Interface, bool kStarting>
ZUtils::Result SelectorShotActionImpl<Interface, kStarting>::createUnloadAction(UnloadAction** out)
{
    // No fill is passed because clearing a slot needs no names.
    if (kStarting)
        return makeUndo<UnloadStartingShotAction>(kUnloadStartingShotActionClass, out);
    return makeUndo<UnloadBenchmarkShotAction>(kUnloadBenchmarkShotActionClass, out);
}

// The member bodies live in this source file and the header declares these instantiations extern,
// so the linker finds them only through these two lines. Another interface would need its own line
// here and in the header.
template class SelectorShotActionImpl<SetBenchmarkShotAction, false>;
template class SelectorShotActionImpl<SetStartingShotAction, true>;

} // namespace HV
