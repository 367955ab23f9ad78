/*
 * Shares texture memory out by moving the base level of mip-map textures, raising at most one
 * texture per tick. Active entries sit in mTree, sorted so that the first to give up detail is at
 * the front and the first to gain it at the back; mInFlight tracks level changes under way. tick
 * raises from the back and may lower the front entry when that fails, while freeMemory lowers from
 * the front. The sort key is made of values that a level change alters, so an entry has to leave
 * the tree before it changes and be inserted again afterwards.
 */
#include "TextureManagerImpl.h"

#include <algorithm>

#include "zdraw/DeviceMessages.h"
#include "zdraw/Renderer.h"
#include "zimagetools/ImageTools.h"
#include "zrender/Texture.h"
#include "zutils/LogSite.h"

namespace ZRender {

namespace {

// At most this many level changes of equal or higher priority are under way at once.
constexpr size_t kMaxInFlight = 6;
// The least time a tick counts for. Even ticks that report zero seconds reach the balance period
// after about 63 calls.
constexpr float kShortestTick = 0.016f;
constexpr float kBalancePeriod = 1.0f;
// The score of an entry whose allowed level range is empty: nothing is left to load.
constexpr int32_t kFullDetailScore = 100;

// Size of one level in bytes: level 2 of a 256 by 128 texture at 32 bits per texel is 64 * 32 * 32
// / 8 = 8192.
uint64_t levelBytes(uint32_t width, uint32_t height, uint32_t level, uint32_t texelBits)
{
    // Shifting a 32-bit value by 32 or more is undefined in C++, so such a level counts as empty.
    if (level >= 32)
        return 0;
    return uint64_t(width >> level) * uint64_t(height >> level) * texelBits / 8;
}

} // namespace

// Adds up the levels from first to the coarsest. For 256 by 256 texels at 32 bits and 9 levels,
// starting at level 7 gives 16 + 4 = 20 bytes. A first level at or past levelCount gives 0.
uint64_t TextureEntry::memoryOfLevels(uint32_t first) const
{
    uint64_t bytes = 0;
    for (uint32_t level = first; level < levelCount; ++level)
        bytes += levelBytes(width, height, level, texelBits);
    return bytes;
}

// The level to reckon with: the one asked for if a change is under way, else the loaded one, else
// the level of the first load. A target of 0xFFFF means none and fails the first test.
uint32_t TextureEntry::effectiveLevel() const
{
    if (targetLevel < levelCount)
        return targetLevel;
    if (loadedLevel < levelCount)
        return loadedLevel;
    return firstLoad;
}

// Share of the allowed range already gained, in percent. With firstLoad 5 and minLevel 1 each
// level is worth 25, so effective level 3 scores 50 and level 1 scores 100.
int32_t TextureEntry::detailScore() const
{
    const int32_t range = int32_t(firstLoad) - int32_t(minLevel);
    if (range <= 0)
        return kFullDetailScore;
    const float weight = 100.0f / float(range);
    return int32_t(float(int32_t(firstLoad) - int32_t(effectiveLevel())) * weight);
}

// Lower priority sorts first, then larger memory, then higher detail score. At equal priority a
// texture of 8 MB comes before one of 2 MB, so it is lowered sooner and raised later. The address
// decides last, which keeps two different textures from comparing as equal.
bool TextureEntryOrder::operator()(const TextureEntry* a, const TextureEntry* b) const
{
    if (a->priority != b->priority)
        return a->priority < b->priority;
    if (a->memory() != b->memory())
        return b->memory() < a->memory();
    const int32_t scoreA = a->detailScore(), scoreB = b->detailScore();
    if (scoreA != scoreB)
        return scoreB < scoreA;
    return a->texture < b->texture;
}

TextureManagerImpl::TextureManagerImpl()
    : mMessages(ZMessage::CMessageManager::kCLSID), mTicks(ZMessage::CTickBroadcaster::kCLSID)
{
    if (mMessages)
        mMessages->subscribe(nullptr, static_cast<ZMessage::Receiver*>(this), ZDraw::kMessageDeviceObjectsReleased, 0,
                             &ZDraw::Renderer::kIID);
}

TextureManagerImpl::~TextureManagerImpl()
{
    // Messages and ticks are stopped before the entries go, so neither can reach a deleted entry.
    // An entry is in the tree or in the inactive list but not in both, so it is deleted once.
    if (mMessages)
        mMessages->unsubscribe(nullptr, static_cast<ZMessage::Receiver*>(this));
    if (mTicks && mListening)
        mTicks->removeListener(static_cast<ZMessage::TickListener*>(this));
    for (TextureEntry* entry : mTree)
        delete entry;
    for (TextureEntry* entry : mInactive)
        delete entry;
}

void TextureManagerImpl::listenToTicks()
{
    const bool wanted = !mTree.empty() || !mInactive.empty();
    if (wanted == mListening || !mTicks)
        return;
    auto* listener = static_cast<ZMessage::TickListener*>(this);
    // mListening records what really happened: a failed addListener leaves it false and a failed
    // removeListener leaves it true, so the next call tries again.
    mListening = wanted ? ZUtils::succeeded(mTicks->addListener(listener, 0, 0.0f, 0, 0))
                        : !ZUtils::succeeded(mTicks->removeListener(listener));
}

// The list holds bare pointers, so a texture has to be unlisted before it is destroyed. The search
// keeps a texture from being listed, and later recreated, twice.
void TextureManagerImpl::listTexture(Texture* texture)
{
    if (std::find(mTextures.begin(), mTextures.end(), texture) == mTextures.end())
        mTextures.push_back(texture);
}

void TextureManagerImpl::unlistTexture(Texture* texture)
{
    mTextures.erase(std::remove(mTextures.begin(), mTextures.end(), texture), mTextures.end());
}

// Refreshes the entry from its texture. It overwrites values the tree is sorted by, so the entry
// must be outside the tree when this is called.
void TextureManagerImpl::rebuild(TextureEntry* entry)
{
    MipMapTexture* texture = entry->texture;
    const uint16_t oldLoaded = entry->loadedLevel;
    entry->firstLoad = uint16_t(texture->getFirstLoadLevel());
    uint32_t width = 0, height = 0;
    texture->getExtent(width, height);
    entry->width = uint16_t(width);
    entry->height = uint16_t(height);
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    if (ZUtils::succeeded(texture->getFormat(format.put())) && format) {
        entry->texelBits = uint16_t(format->getBitsPerPixel());
    } else {
        entry->texelBits = 32;
        Z_LOG_WARNING("render", "Couldn't find a renderable texture to query from 0x%llx",
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(texture)));
    }
    entry->levelCount = uint16_t(texture->getLevelCount());
    entry->loadedLevel = uint16_t(texture->getLoadedLevel());
    entry->minLevel = uint16_t(texture->getMinLevel());
    entry->priority = texture->getPriority();
    entry->loadedMemory = entry->memoryOfLevels(entry->loadedLevel);
    // The loaded level has caught up with the target, so the change is over and the target is
    // reset to none.
    if (entry->loadedLevel == entry->targetLevel) {
        entry->targetLevel = 0xFFFF;
        entry->targetMemory = 0;
    }
    // A first load counts as arrived as soon as the loaded level differs from what it was before
    // this refresh.
    if (entry->firstLoadPending && entry->loadedLevel != oldLoaded)
        entry->firstLoadPending = false;
}

void TextureManagerImpl::insertTree(TextureEntry* entry)
{
    mTree.insert(entry);
    entry->inTree = true;
}

// The tree finds the entry by its sort values, so this has to run while they are still those it
// was inserted with.
void TextureManagerImpl::eraseTree(TextureEntry* entry)
{
    if (entry->inTree) {
        mTree.erase(entry);
        entry->inTree = false;
    }
}

void TextureManagerImpl::addInFlight(TextureEntry* entry)
{
    auto before = [](const TextureEntry* a, const TextureEntry* b) {
        return a->priority != b->priority ? a->priority < b->priority : a->texture < b->texture;
    };
    // Sorted by rising priority, so the front is the least important change under way. tick and
    // holdBackBelow rely on that.
    auto at = std::lower_bound(mInFlight.begin(), mInFlight.end(), entry, before);
    if (at == mInFlight.end() || *at != entry)
        mInFlight.insert(at, entry);
}

void TextureManagerImpl::removeInFlight(TextureEntry* entry)
{
    // Searches by pointer and not by order, so it works even after the entry's priority has
    // changed.
    mInFlight.erase(std::remove(mInFlight.begin(), mInFlight.end(), entry), mInFlight.end());
}

ZUtils::Result TextureManagerImpl::addTexture(MipMapTexture* texture, TextureEntry** out)
{
    *out = nullptr;
    if (!texture)
        return ZUtils::kFailure;
    listTexture(texture);
    auto* entry = new TextureEntry;
    entry->texture = texture;
    rebuild(entry);
    insertTree(entry);
    // Lets the next tick balance at once instead of waiting for the period to pass. The entry
    // handed out stays owned by the manager until removeTexture deletes it.
    mChanged = true;
    *out = entry;
    listenToTicks();
    return ZUtils::kSuccess;
}

ZUtils::Result TextureManagerImpl::addDynamicTexture(Texture* texture, uint32_t* handle)
{
    // A dynamic texture gets no entry and takes no part in the balancing. It is listed only so
    // that receive can recreate it.
    if (texture)
        listTexture(texture);
    if (handle)
        *handle = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result TextureManagerImpl::removeTexture(MipMapTexture* texture, TextureEntry* entry)
{
    unlistTexture(texture);
    if (entry) {
        eraseTree(entry);
        removeInFlight(entry);
        mInactive.erase(std::remove(mInactive.begin(), mInactive.end(), entry), mInactive.end());
        delete entry;
    }
    mChanged = true;
    listenToTicks();
    return ZUtils::kSuccess;
}

ZUtils::Result TextureManagerImpl::removeDynamicTexture(Texture* texture)
{
    unlistTexture(texture);
    return ZUtils::kSuccess;
}

ZUtils::Result TextureManagerImpl::updateTexture(MipMapTexture*, TextureEntry* entry)
{
    // An inactive entry is left alone here, because setTextureActive refreshes it when it becomes
    // active again.
    if (!entry || !entry->inTree)
        return ZUtils::kSuccess;
    eraseTree(entry);
    removeInFlight(entry);
    rebuild(entry);
    insertTree(entry);
    if (entry->pending())
        addInFlight(entry);
    mChanged = true;
    return ZUtils::kSuccess;
}

ZUtils::Result TextureManagerImpl::setTextureActive(MipMapTexture*, TextureEntry* entry, bool active)
{
    if (!entry)
        return ZUtils::kFailure;
    if (!active) {
        eraseTree(entry);
        removeInFlight(entry);
        if (std::find(mInactive.begin(), mInactive.end(), entry) == mInactive.end())
            mInactive.push_back(entry);
        return ZUtils::kSuccess;
    }
    removeInFlight(entry);
    eraseTree(entry);
    rebuild(entry);
    insertTree(entry);
    mInactive.erase(std::remove(mInactive.begin(), mInactive.end(), entry), mInactive.end());
    if (entry->pending())
        addInFlight(entry);
    mChanged = true;
    return ZUtils::kSuccess;
}

ZUtils::Result TextureManagerImpl::raise(TextureEntry* entry)
{
    // Nothing is loaded and nothing has been asked for, so detail cannot be raised step by step
    // yet. recreate starts the first load, and firstLoadPending keeps tick from choosing the entry
    // again until it arrives.
    if (!entry->firstLoadPending && entry->loadedLevel >= entry->levelCount && entry->targetLevel == 0xFFFF) {
        ZUtils::Result result = entry->texture->recreate(nullptr);
        if (ZUtils::succeeded(result)) {
            entry->firstLoadPending = true;
            rebuild(entry);
        }
        return result;
    }
    // tick picks only entries whose effective level is above minLevel, so it is at least 1 and the
    // subtraction cannot wrap.
    const uint32_t level = entry->effectiveLevel() - 1;
    ZUtils::Result result = entry->texture->setBaseLevel(level);
    if (ZUtils::succeeded(result)) {
        entry->targetLevel = uint16_t(level);
        entry->targetMemory = entry->memoryOfLevels(level);
        entry->firstLoadPending = false;
        // A load that completed at once has already moved the texture.
        rebuild(entry);
    }
    return result;
}

// Tries coarser levels in turn until the texture accepts one. From effective level 2 with
// firstLoad 5 it tries 3 and 4, but not 5. If none is accepted, kLevelChangePending tells
// freeMemory to go on to another entry.
ZUtils::Result TextureManagerImpl::lower(TextureEntry* entry)
{
    for (uint32_t level = entry->effectiveLevel() + 1; level < entry->firstLoad; ++level) {
        if (ZUtils::succeeded(entry->texture->setBaseLevel(level))) {
            entry->targetLevel = uint16_t(level);
            entry->targetMemory = entry->memoryOfLevels(level);
            entry->firstLoadPending = false;
            rebuild(entry);
            return ZUtils::kSuccess;
        }
    }
    return kLevelChangePending;
}

ZUtils::Result TextureManagerImpl::lowerInPlace(TextureEntry* entry)
{
    if (entry->pending())
        removeInFlight(entry);
    eraseTree(entry);
    ZUtils::Result result = lower(entry);
    insertTree(entry);
    if (entry->pending())
        addInFlight(entry);
    return result;
}

bool TextureManagerImpl::mayLower(const TextureEntry* victim, const TextureEntry* candidate)
{
    if (victim->priority < candidate->priority)
        return true;
    if (!TextureEntryOrder()(victim, candidate))
        return false;
    // At equal priority a lowering is allowed only if a one-level change on one side keeps the
    // candidate the smaller. Say the candidate uses 4 MB and its next level adds 12: a victim of
    // 20 MB may be lowered, as 16 is less than 20. A victim of 10 MB that would shrink to 2.5 may
    // not, as neither 16 < 10 nor 4 < 2.5 holds.
    const uint32_t candidateLevel = candidate->effectiveLevel();
    const uint64_t candidateRaised =
        candidate->memory() +
        (candidateLevel > 0 ? levelBytes(candidate->width, candidate->height, candidateLevel - 1, candidate->texelBits)
                            : 0);
    const uint32_t victimLevel = victim->effectiveLevel();
    const uint64_t victimShrink = levelBytes(victim->width, victim->height, victimLevel, victim->texelBits);
    const uint64_t victimLowered = victim->memory() > victimShrink ? victim->memory() - victimShrink : 0;
    return candidateRaised < victim->memory() || candidate->memory() < victimLowered;
}

void TextureManagerImpl::holdBackBelow(uint32_t priority)
{
    for (size_t i = 0; i < mInFlight.size() && mInFlight[i]->priority < priority;) {
        TextureEntry* entry = mInFlight[i];
        // Only first loads and changes that would use more memory are called back. An entry that
        // is being lowered, or has no target, is passed over.
        if ((entry->targetMemory == 0 || entry->targetMemory <= entry->loadedMemory) && !entry->firstLoadPending) {
            ++i;
            continue;
        }
        const bool wasInTree = entry->inTree;
        eraseTree(entry);
        // Asking for the level that is already loaded is how a raise is withdrawn.
        if (ZUtils::succeeded(entry->texture->setBaseLevel(entry->loadedLevel))) {
            entry->targetLevel = 0xFFFF;
            entry->targetMemory = 0;
            entry->firstLoadPending = false;
        }
        rebuild(entry);
        // The next entry moves into position i, so the index is not advanced on this path.
        mInFlight.erase(mInFlight.begin() + std::ptrdiff_t(i));
        if (wasInTree)
            insertTree(entry);
    }
}

ZUtils::Result TextureManagerImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float seconds)
{
    mElapsed += std::max(seconds, kShortestTick);
    if (!mChanged && mElapsed < kBalancePeriod)
        return ZUtils::kSuccess;
    mChanged = false;
    mElapsed = 0.0f;

    TextureEntry* candidate = nullptr;
    // Searches from the back, so the highest priority wins and, within it, the smallest texture.
    // Entries at their finest allowed level or awaiting a first load are skipped.
    for (auto it = mTree.rbegin(); it != mTree.rend(); ++it)
        if ((*it)->minLevel < (*it)->effectiveLevel() && !(*it)->firstLoadPending) {
            candidate = *it;
            break;
        }
    if (!candidate)
        return ZUtils::kSuccess;
    // With six changes under way, a candidate goes ahead only if it outranks the least important
    // of them: priority 5 passes a front of 3, another 3 waits.
    if (mInFlight.size() >= kMaxInFlight && mInFlight.front()->priority >= candidate->priority)
        return ZUtils::kSuccess;

    if (candidate->pending())
        removeInFlight(candidate);
    eraseTree(candidate);
    const ZUtils::Result raised = raise(candidate);
    insertTree(candidate);

    // The raise was refused for a reason other than a change still pending, so the front entry may
    // give up a level. The candidate is not retried in this tick.
    if (ZUtils::failed(raised) && raised != kLevelChangePending && mInFlight.size() < kMaxInFlight) {
        TextureEntry* victim = *mTree.begin();
        if (victim != candidate && mayLower(victim, candidate))
            lowerInPlace(victim);
    } else if (ZUtils::succeeded(raised)) {
        mChanged = true;
    }
    if (candidate->pending()) {
        addInFlight(candidate);
        holdBackBelow(candidate->priority);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result TextureManagerImpl::freeMemory(int64_t bytes)
{
    if (bytes <= 0)
        return ZUtils::kFailure;
    ZUtils::Result result = ZUtils::kSuccess;
    auto it = mTree.begin();
    while (bytes > 0 && it != mTree.end()) {
        TextureEntry* entry = *it;
        if (entry->targetMemory != 0 && entry->targetMemory < entry->loadedMemory)
            break;
        // Taken before the lowering, because lowerInPlace refreshes the entry and may overwrite
        // loadedMemory.
        const uint64_t loadedBefore = entry->loadedMemory;
        result = lowerInPlace(entry);
        if (result == kLevelChangePending) {
            // lowerInPlace took the entry out and inserted it again, so the old iterator can no
            // longer be used. upper_bound finds the entry that now follows it.
            it = mTree.upper_bound(entry);
            continue;
        }
        if (ZUtils::failed(result))
            break;
        mChanged = true;
        // A lowering that completed at once has already freed its memory.
        const uint64_t remaining = entry->targetMemory != 0 ? entry->targetMemory : entry->loadedMemory;
        // Going from 20 MB loaded to a target of 5 MB counts as 15 MB freed, even if the change is
        // still under way.
        bytes -= int64_t(loadedBefore > remaining ? loadedBefore - remaining : 0);
        // The lowered entry may have moved in the order, so the search starts again at the front.
        it = mTree.begin();
    }
    return result;
}

ZUtils::Result TextureManagerImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message*)
{
    // Works on a copy, since recreate may lead to textures being listed or unlisted during the
    // loop.
    const std::vector<Texture*> textures = mTextures;
    for (Texture* texture : textures) {
        ZUtils::Ptr<MipMapTexture> levels;
        if (ZUtils::failed(levels.query(texture)))
            texture->recreate(nullptr);
    }
    mInFlight.clear();
    for (TextureEntry* entry : mInactive)
        addInFlight(entry);
    // The loop erases and inserts in the tree, so it walks a copy instead of the tree itself.
    const std::vector<TextureEntry*> active(mTree.begin(), mTree.end());
    for (TextureEntry* entry : active) {
        eraseTree(entry);
        insertTree(entry);
        addInFlight(entry);
    }
    mChanged = true;
    return ZUtils::kSuccess;
}

} // namespace ZRender
