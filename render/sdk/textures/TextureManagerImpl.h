// The texture manager (class "ZRender::CRenderManager", one per process): balances the
// loaded detail of the mip-map and cube textures against the draw device's memory and
// makes render textures again after the draw device has dropped its objects.
#pragma once

#include <stdint.h>

#include <set>
#include <vector>

#include "zdraw/Renderer.h"
#include "zmessage/MessageManager.h"
#include "zmessage/Receiver.h"
#include "zmessage/TickBroadcaster.h"
#include "zrender/RenderManager.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace ZRender {

// What the manager knows of one registered mip-map texture, read from the texture.
// Memory is counted in bytes.
struct TextureEntry {
    MipMapTexture* texture = nullptr;
    uint16_t firstLoad = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t texelBits = 32;
    uint16_t levelCount = 0;
    uint16_t loadedLevel = 0xFFFF;
    uint16_t minLevel = 0;
    uint16_t targetLevel = 0xFFFF;
    uint32_t priority = 0;
    uint64_t loadedMemory = 0;
    uint64_t targetMemory = 0;
    bool firstLoadPending = false;
    bool inTree = false;

    // Bytes of the levels first..levelCount-1.
    uint64_t memoryOfLevels(uint32_t first) const;
    // The level the entry is at or moving to.
    uint32_t effectiveLevel() const;
    uint64_t memory() const { return targetMemory != 0 ? targetMemory : loadedMemory; }
    bool pending() const { return (targetMemory != 0 && targetMemory != loadedMemory) || firstLoadPending; }
    // How much of the allowed level range is loaded, in percent.
    int32_t detailScore() const;
};

// The entry order: least deserving first (low priority, big, well loaded).
struct TextureEntryOrder {
    bool operator()(const TextureEntry* a, const TextureEntry* b) const;
};

class TextureManagerImpl final : public ZUtils::Implement<RenderManager, ZMessage::TickListener, ZMessage::Receiver> {
public:
    TextureManagerImpl();
    ~TextureManagerImpl() override;

    ZUtils::Result setRenderer(ZDraw::Renderer* device) override { return ZUtils::setMember(mDevice, device); }
    ZUtils::Result getRenderer(ZDraw::Renderer** out) override { return ZUtils::handOut(mDevice, out); }
    ZUtils::Result addTexture(MipMapTexture* texture, TextureEntry** entry) override;
    ZUtils::Result addDynamicTexture(Texture* texture, uint32_t* handle) override;
    ZUtils::Result removeTexture(MipMapTexture* texture, TextureEntry* entry) override;
    ZUtils::Result removeDynamicTexture(Texture* texture) override;
    ZUtils::Result updateTexture(MipMapTexture* texture, TextureEntry* entry) override;
    ZUtils::Result setTextureActive(MipMapTexture* texture, TextureEntry* entry, bool active) override;
    ZUtils::Result freeMemory(int64_t bytes) override;

    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

private:
    using EntryTree = std::set<TextureEntry*, TextureEntryOrder>;

    // Listens to the engine's ticks while mip-map textures are registered (the tick
    // registrations end with the process before the manager does).
    void listenToTicks();
    void listTexture(Texture* texture);
    void unlistTexture(Texture* texture);
    // Reads the texture again, keeping a level change under way.
    static void rebuild(TextureEntry* entry);
    void insertTree(TextureEntry* entry);
    void eraseTree(TextureEntry* entry);
    void addInFlight(TextureEntry* entry);
    void removeInFlight(TextureEntry* entry);
    // One level finer or coarser; the entry is out of the tree.
    ZUtils::Result raise(TextureEntry* entry);
    ZUtils::Result lower(TextureEntry* entry);
    // Lowers an entry of the tree, keeping tree and in-flight list in step.
    ZUtils::Result lowerInPlace(TextureEntry* entry);
    static bool mayLower(const TextureEntry* victim, const TextureEntry* candidate);
    // Puts lower-priority textures still growing back to their loaded level.
    void holdBackBelow(uint32_t priority);

    // Held so that they outlive the manager, which leaves them when it goes.
    ZUtils::Ptr<ZMessage::MessageManager> mMessages;
    ZUtils::Ptr<ZMessage::TickBroadcaster> mTicks;
    ZDraw::Renderer* mDevice = nullptr;
    std::vector<Texture*> mTextures;
    EntryTree mTree;
    std::vector<TextureEntry*> mInFlight;
    std::vector<TextureEntry*> mInactive;
    bool mListening = false;
    float mElapsed = 0.0f;
    bool mChanged = false;
};

} // namespace ZRender
