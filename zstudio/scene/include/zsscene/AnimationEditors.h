// The animation editor objects in zsscene (sdk/animation):
// - animations (ZAnimation::Animation; the track animation's class description, and
//   those of chains, tweeners, blenders and blended animations): the read-only
//   duration and playout count, and the "Edit Animation..." toggle of the animation's
//   track set editor (also "Edit" in a track animation's context menu and the host's
//   Edit action);
// - blend points: the animation, and the point's dimensions picked in the "Dimension"
//   row, where "+" adds a dimension (NewSymbol, NewSymbol_2 ...), the remove button
//   takes the selected one out as one undo step, a typed name renames the selected one
//   when the box loses focus, and the position edits the selected one;
// - blend spaces: the "Point" list of the space's points (an added or removed point is
//   one undo step through the space's parent plug-in) and the "Playback" preview,
//   which plays the space's blended animation on a chosen object with the blend
//   parameters as rows, play/pause, stop, loop and a position slider;
// - animation-set links: the animation set and the animated object;
// - track sets: the range of their keys and the number of tracks, the "Edit
//   TrackSet..." toggle of the set's track set editor (also "Edit" in its context menu,
//   the host's Edit action and a double click), and the key-track and interpolator
//   classes they hold named as internal;
// - playback nodes, puppets (whose machine chooser also offers a new state machine,
//   "Create a new Machine") and state machines (no page).
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kAnimationDurationKey = "zstudio:AnimationDuration";
inline constexpr const char* kAnimationPlayoutCountKey = "zstudio:AnimationPlayoutCount";

inline constexpr const char* kBlendPointAnimationKey = "zstudio:scene:AnimationBlendPointAnimation";
inline constexpr const char* kBlendPointDimensionPositionKey = "zstudio:scene:AnimationBlendPointDimensionPosition";
// The object name of the "Dimension" row: its editable choice box "dimensions" and the
// buttons "add" and "remove".
inline constexpr const char* kBlendPointDimensionRow = "blendPointDimension";

// The blend-space page: the "Point" list (an entry list) and the "Playback" box, whose
// parts are named below; the animated object's row has the key kPlaybackAnimatingKey
// and each blend parameter's row the attribute's name as its key.
inline constexpr const char* kBlendSpacePointsRow = "blendSpacePoints";
inline constexpr const char* kBlendSpacePlaybackBox = "blendSpacePlayback";
inline constexpr const char* kPlaybackAnimatingKey = "zstudio:scene:PlaybackAnimating";
inline constexpr const char* kPlaybackPlayButton = "play";
inline constexpr const char* kPlaybackStopButton = "stop";
inline constexpr const char* kPlaybackLoopBox = "loop";
inline constexpr const char* kPlaybackSlider = "position";
inline constexpr const char* kPlaybackPositionLabel = "positionText";
inline constexpr const char* kPlaybackDurationLabel = "durationText";

inline constexpr const char* kAnimationSetLinkAnimationsKey = "zstudio:scene:AnimationSetLinkAnimations";
inline constexpr const char* kAnimationSetLinkAnimatingKey = "zstudio:scene:AnimationSetLinkAnimating";

inline constexpr const char* kTrackSetRangeKey = "zstudio:scene:TrackSetRange";
inline constexpr const char* kTrackSetTrackCountKey = "zstudio:scene:TrackSetTrackCount";

// The track set editor's parts (object names): the slot tree, the graph and the
// spreadsheet.
inline constexpr const char* kTrackSetSelectorName = "TrackSetEntrySelector";
inline constexpr const char* kTrackSetGraphName = "TrackSetGraphEditor";
inline constexpr const char* kTrackSetSpreadsheetName = "TrackSetSpreadsheetEditor";

inline constexpr const char* kPlaybackAnimationsKey = "zstudio:scene:PlaybackAnimations";
inline constexpr const char* kPlaybackTargetKey = "zstudio:scene:PlaybackTarget";
inline constexpr const char* kPlaybackTweenerKey = "zstudio:scene:PlaybackTweener";
inline constexpr const char* kPlaybackAutoPlayKey = "zstudio:scene:PlaybackAutoPlay";
inline constexpr const char* kPuppetAnimatingKey = "zstudio:scene:PuppetAnimating";
inline constexpr const char* kPuppetMachineKey = "zstudio:scene:PuppetMachine";
inline constexpr const char* kPuppetAnimationsKey = "zstudio:scene:PuppetAnimations";

inline constexpr ZUtils::UUID kAnimationHandlerClass = ZUtils::UUID::literal("{C509CDEC-DC19-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kAnimationBlendPointHandlerClass =
    ZUtils::UUID::literal("{6A9051F0-BDC8-11DB-AB63-0010C64F1AAE}");
inline constexpr ZUtils::UUID kAnimationBlendSpaceHandlerClass =
    ZUtils::UUID::literal("{AB016E30-BDC8-11DB-AB63-0010C64F1AAE}");
inline constexpr ZUtils::UUID kBlendSpaceParentPluginClass =
    ZUtils::UUID::literal("{AD0BA5E0-8882-11DC-A3E9-00FFF7E4FA55}");
inline constexpr ZUtils::UUID kAnimationSetLinkHandlerClass =
    ZUtils::UUID::literal("{634D838D-7CF7-11DA-A335-00FFF9E3870F}");
inline constexpr ZUtils::UUID kTrackSetHandlerClass = ZUtils::UUID::literal("{2CCEFCD0-17B2-11DB-AFDA-00FFE4CA8D1F}");
// The edit commands that show, hide or toggle the track set editor of an animation or
// a track set, and the interface ids of the show-editor contexts (ShowEditorCtxt) that
// tie the object to its editor.
inline constexpr ZUtils::UUID kEditTrackSetCmdClass = ZUtils::UUID::literal("{2FE7FAD0-1899-11DB-AFDA-00FFE4CA8D1F}");
inline constexpr ZUtils::UUID kEditAnimationCmdClass = ZUtils::UUID::literal("{C509CE02-DC19-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kTrackSetCtxtId = ZUtils::UUID::literal("{268A6DA0-1899-11DB-AFDA-00FFE4CA8D1F}");
inline constexpr ZUtils::UUID kAnimationCtxtId = ZUtils::UUID::literal("{C509CE01-DC19-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kPlaybackHandlerClass = ZUtils::UUID::literal("{6EA934E0-F013-11DC-A3E9-00FFF7E4FA55}");
inline constexpr ZUtils::UUID kPuppetHandlerClass = ZUtils::UUID::literal("{38F7A8E9-342B-11DA-8002-000EA6B57523}");
inline constexpr ZUtils::UUID kMachineHandlerClass = ZUtils::UUID::literal("{38F7A8E8-342B-11DA-8002-000EA6B57523}");

} // namespace ZStudio
