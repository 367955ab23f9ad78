// The skeleton's editor objects in zsscene: the handler of ZScene::Skeleton and
// ZScene::CSkeleton, whose page edits one joint at a time: a joint selector (a combo
// box of the joints with an add and a remove button), the selected joint's position,
// orientation and scale, and a combo box choosing its parent. All rows of one page
// share its selected joint. Adding a joint and changing a parent act at once; removing
// the last joint is one undo step that brings the joint back with its values, its
// parent and its children. The interface description (no base: a skeleton is no scene
// node) and the class description have name-based ids.
//
// The selector's widgets are named for the host's tests and scripts: the row
// kSkeletonJointRow with its combo box "joints" and its buttons "add" and "remove",
// and the parent's combo box kSkeletonJointParentRow.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kSkeletonJointPositionKey = "zstudio:scene:SkeletonJointPosition";
inline constexpr const char* kSkeletonJointOrientationKey = "zstudio:scene:SkeletonJointOrientation";
inline constexpr const char* kSkeletonJointScaleKey = "zstudio:scene:SkeletonJointScale";
inline constexpr const char* kSkeletonJointRow = "zstudio:scene:SkeletonJoint";
inline constexpr const char* kSkeletonJointParentRow = "zstudio:scene:SkeletonJointParent";

inline constexpr ZUtils::UUID kSkeletonHandlerClass = ZUtils::UUID::literal("{82502BA0-126A-11DB-AFDA-00FFE4CA8D1F}");

} // namespace ZStudio
