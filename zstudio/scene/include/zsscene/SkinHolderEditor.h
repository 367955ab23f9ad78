// The skin holder's editor objects in zsscene: the handler of ZScene::SkinHolder and
// ZScene::CSkinHolder ("Optimised skin and skeleton for multiple levels of detail."),
// whose page shows the holder's joint count and box (six numbers: the lowest corner,
// then the highest) and works on one level of detail at a
// time: a level selector (a combo box "level 0 out of 2" and a "+" button that adds a
// level known only to the page until mesh data is added to it), the selected level's
// transition distance, the selected level's mesh data (an object choice adds one,
// "New" makes one on the holder's skeleton, or on a new skeleton when the holder has
// none, "Remove" removes the selected one, each one undo step) and the holder's
// override state block. The interface
// description (based on ZScene::Node) and the class description have name-based ids.
//
// The selector's row is kSkinHolderLevelRow, with its combo box "levels" and its
// button "add"; the mesh-data row kSkinHolderMeshDataRow holds the list "meshdata",
// the choice kSkinHolderAddMeshDataKey and the buttons "new" and "remove". Adding and
// removing mesh data is a stored action (kSkinHolderAddRemoveActionClass) that names
// the holder and the mesh data by entry key, kept in the project archive.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kSkinHolderJointCountKey = "zstudio:scene:SkinHolderJointCount";
inline constexpr const char* kSkinHolderBoxKey = "zstudio:scene:SkinHolderBox";
inline constexpr const char* kSkinHolderTransitionKey = "zstudio:scene:SkinHolderLevelTransitionDistance";
inline constexpr const char* kSkinHolderStateBlockKey = "zstudio:scene:SkinHolderStateBlock";
inline constexpr const char* kSkinHolderLevelRow = "zstudio:scene:SkinHolderLevel";
inline constexpr const char* kSkinHolderMeshDataRow = "zstudio:scene:SkinHolderMeshData";
inline constexpr const char* kSkinHolderAddMeshDataKey = "zstudio:scene:SkinHolderAddMeshData";

inline constexpr ZUtils::UUID kSkinHolderHandlerClass = ZUtils::UUID::literal("{C509CDF2-DC19-11D9-8001-000EA6B57523}");
// The stored action that adds mesh data to a level or removes it.
inline constexpr ZUtils::UUID kSkinHolderAddRemoveActionClass =
    ZUtils::UUID::literal("{6F879E10-F4E1-11DC-A3E9-00FFF7E4FA55}");

} // namespace ZStudio
