// The base of the visualisers (zsdescriptions/HostGizmos.h) and of the help plug-ins.
//
// A visualiser keeps a fixed list of gizmo parts, each a host gizmo part node with its
// flags (kPartDrawn, kPartPicked, kPartMesh). refresh asks the derived updatePart for
// every part, puts the shown ones into the container of the shown object's transform
// source as transient nodes (the hidden ones out of any container) and ties each
// part's world-matrix input to that source, so that the gizmo follows the object. It
// refreshes when the host reports that the shown object changed (kEntryChangedMessage
// from the entry manager):
//
//     class LampVisualizer final : public ZStudio::VisualizerBase {
//     public:
//         LampVisualizer() { setItemFlags(0, kPartDrawn); }
//         bool updatePart(uint32_t index, ZStudio::GizmoPart* part) override { ... }
//     };
#pragma once

#include <stdint.h>

#include <vector>

#include "zmessage/Receiver.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostGizmos.h"
#include "zsframework/ReceiverBase.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZStudio {

class VisualizerBase : public ZUtils::Implement<Visualizer, ZMessage::Receiver> {
public:
    static constexpr int32_t kPartDrawn = 0x1;
    static constexpr int32_t kPartPicked = 0x2;
    static constexpr int32_t kPartMesh = 0x4;

    VisualizerBase();
    // Takes the parts out of their containers.
    ~VisualizerBase() override;

    // Hands the entry to every part too.
    ZUtils::Result setEntry(Entry* entry) override;
    // Releases or refreshes the parts' drawing and picking as the view's counts say
    // (without a view: releases them), then refresh's result.
    ZUtils::Result setObject(ZUtils::Unknown* view) override;
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

    // A new part node for part `index` (the list grows to hold it), replacing the
    // previous one, of the second part class with kPartMesh; kFailure when the host
    // makes none.
    ZUtils::Result setItemFlags(uint32_t index, int32_t flags);
    ZUtils::Result refresh();

    uint32_t partCount() const { return static_cast<uint32_t>(mParts.size()); }
    // Null out of range.
    GizmoPart* part(uint32_t index) const;
    bool isShown(uint32_t index) const { return index < mParts.size() && mParts[index].shown; }
    Entry* entry() const { return mEntry.get(); }
    // The view given last (null: none).
    ZUtils::Unknown* view() const { return mView; }

private:
    struct Part {
        ZUtils::Ptr<GizmoPart> node;
        int32_t flags = 0;
        bool shown = false;
    };

    ZUtils::Ptr<Entry> mEntry;
    ZUtils::Unknown* mView = nullptr;
    std::vector<Part> mParts;
    ReceiverBase mReceiver{this};
};

// The help texts of a help plug-in, each held once in the order added.
class HelpPluginBase {
public:
    // Holds the text unless an equal one is held; 0.
    ZUtils::Result addHelpItem(const char* text);
    // A new collector of the texts, in order.
    ZUtils::Result getHelpItems(ZUtils::StringCollector** out);

private:
    std::vector<ZUtils::String> mItems;
};

} // namespace ZStudio
