// The clip's editor objects in zsscene: the media handler of ZStore::Clip and
// ZStore::CClip (its page of media facts, icons by MIME type, the object list's
// columns), which also imports files as clips (ZStudio::MediaHandler) from the
// "Import Clip..." command, from files dropped on the object tree and from any caller.
// Every import is one undoable, stored action (kImportActionClass) that deletes the
// clip on undo and imports the file again under the clip's object number on redo.
//
//     ZUtils::Ptr<ZStudio::MediaHandler> media(ZStudio::kMediaHandlerClass);
//     media->importClips("/home/me/sky.png", nullptr, nullptr, 0, objects.put(), names.put());
#pragma once

#include <stdint.h>

#include "zutils/Collectors.h"
#include "zutils/String.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class ProgressDialog;

class MediaHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(MediaHandler, ZUtils::Unknown, "{C509CE04-DC19-11D9-8001-000EA6B57523}");
    // Two new parallel lists: the extensions the file-type providers know and their
    // MIME types (the database formats "z2", "zml2" and "zcom" left out); 0.
    virtual ZUtils::Result getImportTypes(ZUtils::StringCollector** extensions, ZUtils::StringCollector** types) = 0;
    // Imports the file (null or empty: the files the user chooses, with progress, as
    // one step "Import Clip Files") as clips named `name` (null: the file's base
    // name). Hands out the clips and their file names; 0, or kFailure when the user
    // cancels (what was imported is undone and nothing is handed out).
    virtual ZUtils::Result importClips(const char* file, const char* name, ZUtils::Unknown* destination,
                                       uint32_t reserved, ZUtils::UnknownCollector** objects,
                                       ZUtils::StringCollector** files) = 0;
};

// The marker of the import command.
class ImportCommand : public ZUtils::Unknown {
public:
    Z_INTERFACE(ImportCommand, ZUtils::Unknown, "{9C2F89D9-2B8E-11DA-8002-000EA6B57523}");
};

inline constexpr const char* kClipURIKey = "zstudio:scene:ClipCanonicalURI";
inline constexpr const char* kClipContentTypeKey = "zstudio:scene:ClipContentType";
inline constexpr const char* kClipContentEncodingKey = "zstudio:scene:ClipContentEncoding";
inline constexpr const char* kClipContentLengthKey = "zstudio:scene:ClipContentLength";
inline constexpr const char* kClipIdealPacketSizeKey = "zstudio:scene:ClipIdealPacketSize";

inline constexpr ZUtils::UUID kMediaHandlerClass = ZUtils::UUID::literal("{3C1F9740-4D02-11D8-80D0-000D6104A52E}");
inline constexpr ZUtils::UUID kImportClipCommandClass = ZUtils::UUID::literal("{C509CE05-DC19-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kImportActionClass = ZUtils::UUID::literal("{C509CE0A-DC19-11D9-8001-000EA6B57523}");

const ZUtils::UUID& clipClassDescClass();

// The steps of the clip import that the media handler also answers: the file-dialog
// filter of the import types, and the import of files chosen there.
class ClipFilesImport : public ZUtils::Unknown {
public:
    Z_INTERFACE(ClipFilesImport, ZUtils::Unknown, "{0649AB7C-651F-457E-9CE5-A048CF43128B}");
    // "All clips (*.a *.b)", then one ";;<major> files (...)" per MIME major type in
    // sorted order, then ";;All files (*.*)"; 0.
    virtual ZUtils::Result makeImportFilter(ZUtils::StringCollector* extensions, ZUtils::StringCollector* types,
                                            ZUtils::String* filter) = 0;
    // Imports the files in order as one step "Import Clip Files", reporting each file
    // done to `progress` (null: none shown); when it reports a cancel, the step is
    // cancelled (the clips made are deleted) and kFailure returned with nothing handed
    // out. A file that cannot be imported is left out.
    virtual ZUtils::Result importFiles(ZUtils::StringCollector* files, const char* name, ZUtils::Unknown* destination,
                                       ProgressDialog* progress, ZUtils::UnknownCollector** objects,
                                       ZUtils::StringCollector** names) = 0;
};

} // namespace ZStudio
