// The timeline diagram: the shown group's own item and one item per time element,
// made by class id and placed in the item zone, the rows stacked in the order of the
// group's members. It follows the plan (a member joining or leaving the shown group,
// or a connector of a shown element moved in time, builds the items again) and the
// host's selection, and stores the shown group and the groups' expanded flags.
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

#include "DiagramGestureController.h"
#include "ElementCreationController.h"
#include "zmath/Box.h"
#include "zmessage/Receiver.h"
#include "zscene/Zone.h"
#include "zsdescriptions/HostArchive.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostKeyBindings.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/ReceiverBase.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandiagram/DiagramEditors.h"
#include "zsshowplandiagram/DiagramItems.h"
#include "zsshowplandiagram/DiagramView.h"
#include "zsshowplandiagram/TimelineDiagram.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class ExecuteTimelineImpl;

class TimelineDiagramImpl final : public ZUtils::Implement<TimelineDiagram, ZMessage::Receiver, DiagramItemListener,
                                                           ElementItemListener, Persistable> {
public:
    static constexpr uint32_t kVersion = 1;

    TimelineDiagramImpl();
    ~TimelineDiagramImpl() override;

    // The running plan's keys first; then the active drag editor, the hovered item and
    // the gestures (DiagramGestureController: highlighting, drags, keys "Del" and "L").
    int32_t handleEvent(int32_t kind, ZUtils::Unknown* event) override;
    ZUtils::Result setView(TimelineDiagramView* view) override;
    ZUtils::Result getView(TimelineDiagramView** out) override;
    ZUtils::Result setElementGroup(ZUtils::Unknown* group) override;
    ZUtils::Result getElementGroup(ZUtils::Unknown** out) override;
    ZUtils::Result getScene(ZScene::Zone** out) override;
    ZUtils::Result getItemContainer(ZScene::Zone** out) override;
    ZUtils::Result layout() override;
    ZUtils::Result lengthToTime(float x, ZShowPlan::Time* out) override;
    float timeToLength(ZShowPlan::Time time) override;
    uint32_t getElementItemCount() override { return static_cast<uint32_t>(mRows.size()); }
    ZUtils::Result getElementItemBox(uint32_t row, ZMath::Box3f* out) override;
    ZUtils::Result findItem(Entry* entry, DiagramItem** out) override;
    ZUtils::Result pick(float x, float y, DiagramItem** item, ZScene::Intersection** hit) override;
    ZUtils::Result setGroupExpanded(Entry* group, bool expanded) override;
    bool isGroupExpanded(Entry* group) override;
    ZUtils::Result makeMemberItem(ZUtils::Unknown* element, float depth, TimelineDiagramItem** out) override;
    ZUtils::Result addItem(DiagramItem* item) override;
    ZUtils::Result removeItem(DiagramItem* item) override;
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message) override;
    ZUtils::Result itemHeightChanged(ElementItem* item, float height) override;
    ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) override;
    ZUtils::Result persist(ZIO::Codec* archive, uint32_t version) override;
    // The diagram's menus and element creation (DiagramContextMenu.cpp; what they create,
    // ElementCreationController).
    ZUtils::Result createElement(const ZMath::Vec2<float>& point, const ZUtils::UUID& classId, ZUtils::Unknown* owner,
                                 ZUtils::Unknown** out) override;
    ZUtils::Result buildContextMenu(const ZMath::Vec2<float>& point, ContextMenu* menu) override;
    ZUtils::Result addCommands(ContextMenu* list) override;
    ZUtils::Result pickFrom(const ZMath::Vec2<float>& point, float depth, HitList** out) override;

    // Running the plan (TimelineExecution.cpp).
    ZUtils::Result execute() override;
    ZUtils::Result stop() override;
    bool isExecuting() override { return static_cast<bool>(mExecution); }
    // The plan time the running task read; the view's camera follows it.
    void showExecutionTime(const ZShowPlan::Time& time);
    // The running task found the plan ended.
    void executionEnded(ExecuteTimelineImpl* task);
    // The execute ("X") and stop ("Esc") keys: true when the key event was one.
    bool runExecutionKey(ZUtils::Unknown* event);

private:
    // Element creation and the diagram's menus; the creation controller makes what
    // they create.
    ZUtils::Result addChildOfClass(ZShowPlan::ElementGroup* group, const ZMath::Vec2<float>& point,
                                   const ZUtils::UUID& classId, ZUtils::Unknown* owner, ZUtils::Unknown** out);
    ZUtils::Result insertAfterElement(ZShowPlan::Element* element, const ZUtils::UUID& classId, ZUtils::Unknown* owner,
                                      ZUtils::Unknown** out);
    ZUtils::Result insertIntoConnection(ZUtils::Unknown* connection, const ZUtils::UUID& classId,
                                        ZUtils::Unknown* owner, ZUtils::Unknown** out);
    struct ItemHit {
        ZUtils::Ptr<TimelineDiagramItem> item;
        ZMath::Vec3<float> point;
    };
    // The items under the diagram point beyond the depth, nearest first (at most 30).
    std::vector<ItemHit> itemsAt(const ZMath::Vec2<float>& point, float depth);
    void addEntriesMenu(const ZMath::Vec2<float>& point, ContextMenu* menu);
    void addElementMenu(DiagramItem* item, const ZMath::Vec2<float>& point, ContextMenu* submenu);
    void addCreateMenu(const ZMath::Vec2<float>& point, ContextMenu* menu);

    struct Shown {
        ZUtils::Ptr<TimelineDiagramItem> item;
        ZUtils::Ptr<ElementItem> element;
    };
    struct GroupState {
        ZUtils::Ptr<Entry> entry;
        bool expanded = false;
    };

    ZUtils::Result rebuild();
    // A rebuild at the engine's next delivery round of posted messages, so that the
    // burst of time notices one change of the plan sends builds the items once.
    class DeferredRebuild;
    void rebuildLater();
    void follow(bool on);
    // Whether the element is the shown group or one of its members.
    bool shows(ZShowPlan::Element* element) const;
    // Tells the diagram's listeners that its items are about to go (false) or were
    // built (true).
    void announce(bool built);
    void clearItems();
    // An item of the class for the element, in the item zone; empty when it cannot be made.
    Shown makeItem(const ZUtils::UUID& itemClass, ZShowPlan::Element* element, float depth);
    // A group's item takes the kept expanded flag of its entry, or records its own.
    void applyGroupState(const Shown& shown);
    // Enters the item under its entry and shows it selected when the host's selection
    // holds the entry.
    void enter(const Shown& shown);
    void placeRows(size_t from);
    // One connection item per time connection between two shown elements.
    void addConnectionItems();
    // Builds the parts of every item that are out of date, so that they are drawn.
    void bringUpToDate();
    void followSelection();
    // An entry listed or gone (its group's kept flag goes with it), renamed or changed
    // (its item follows).
    void followEntry(ZMessage::Message* message);
    // A palette colour changed: the items that draw with it are built again.
    void followPalette(ZMessage::Message* message);
    ZUtils::Result persistGroupStates(ZIO::Codec* archive);

    // Pointer and key handling (DiagramGestures.cpp), carried out by the gesture
    // controller.
    void trackHover(int32_t kind, ViewportEvent* event);
    bool runShortcut(ZUtils::Unknown* event);
    void beginGesture(ViewportEvent* event, ZUtils::Unknown* grab);
    ZUtils::Ptr<DiagramEditor> chooseEditor(const DiagramGestureController::Press& press);

    TimelineDiagramView* mView = nullptr;
    DiagramGestureController mGestures{*this};
    ElementCreationController mCreation{*this};

    ReceiverBase mSources{this};
    ZUtils::Ptr<DeferredRebuild> mDeferred;
    ZUtils::Ptr<ZShowPlan::ElementGroup> mGroup;
    ZUtils::Ptr<Entry> mGroupEntry;
    ZUtils::Ptr<ZScene::Zone> mRoot;
    ZUtils::Ptr<ZScene::Zone> mItems;
    Shown mPlanItem;
    std::vector<Shown> mRows;
    std::vector<ZUtils::Ptr<TimelineDiagramItem>> mConnectionItems;
    std::map<Entry*, Shown> mEntryItems;
    std::vector<ZUtils::Ptr<TimelineDiagramItem>> mSelected;
    std::map<Entry*, GroupState> mGroupStates;
    // The task that runs the plan, while it runs, and the host's bindings of the keys
    // that start and stop it.
    ZUtils::Ptr<ExecuteTimelineImpl> mExecution;
    ZUtils::Ptr<KeyBinding> mExecuteKey;
    ZUtils::Ptr<KeyBinding> mStopKey;
    // The time connectors of the shown elements, whose moves build the items again.
    std::vector<ZUtils::Ptr<ZShowPlan::TimeConnector>> mShownConnectors;
};

} // namespace ZStudio
