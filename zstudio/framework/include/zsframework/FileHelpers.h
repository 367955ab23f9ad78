// File names and folders for the editing tools: the parts of a path, file tests, the
// extension of a file-dialog filter, paths typed or pasted by the user, relative and
// absolute paths, temporary folders and files, and the user's folders. Paths are UTF-8
// texts. On this system a path keeps its case and two paths are the same file only
// when their absolute forms are equal; nothing is rewritten into drive letters and no
// path is cut short. Each helper answers failure with an empty text or false.
#pragma once

#include <stdint.h>

#include "zutils/String.h"

namespace ZStudio {

// The last extension (after the last "."), lower-cased; empty when none.
ZUtils::String fileExtension(const ZUtils::String& path);
// The file name with its extensions.
ZUtils::String fileName(const ZUtils::String& path);
// The file name without its last extension.
ZUtils::String fileBaseName(const ZUtils::String& path);
// The folder part as written (not made absolute).
ZUtils::String fileDirPath(const ZUtils::String& path);
// Fills each text given (null ones are skipped) with the parts above.
void splitPath(const ZUtils::String& path, ZUtils::String* base, ZUtils::String* name, ZUtils::String* extension,
               ZUtils::String* folder);

// False when the path does not exist; else test 0 true, 1 readable, 2 writable, 3 a
// file (no folder); any other test false.
bool fileTest(const ZUtils::String& path, int32_t test);
bool moveFile(const ZUtils::String& from, const ZUtils::String& to);
bool removeFile(const ZUtils::String& path);
// Makes every missing folder of the path; true when all of them exist afterwards.
bool makePath(const ZUtils::String& path);
// The absolute path (symbolic links resolved when the file exists), its case kept.
ZUtils::String canonicalPath(const ZUtils::String& path);
bool samePath(const ZUtils::String& a, const ZUtils::String& b);
ZUtils::String toNativeSeparators(const ZUtils::String& path);
ZUtils::String toForwardSlashes(const ZUtils::String& path);
ZUtils::String toEscapedNativePath(const ZUtils::String& path);

// The extension named by a filter "text (*.ext)"; empty for any other filter.
ZUtils::String filterExtension(const ZUtils::String& filter);
// "major.minor" as two unsigned numbers (0 for what is no number; no "." gives 0, 0).
void parseVersion(const ZUtils::String& text, uint32_t* major, uint32_t* minor);
// A typed path: white space trimmed, then "." and the extension (lower-cased) appended
// unless the path already ends with it (in any case).
void normalizePath(ZUtils::String& path, const ZUtils::String& extension);
// A relative path made absolute against the base (a folder, or a file in one); its
// leading ".." parts climb the base's folders.
void makeAbsolute(ZUtils::String& path, const ZUtils::String& base);
// The path made relative to the base; the absolute path when they share no first part.
void makeRelative(ZUtils::String& path, const ZUtils::String& base);

// The first of $TEMP, $TEMPDIR, $TMP and $TMPDIR that names an existing writable folder;
// empty when none does.
ZUtils::String tempDirectory();
// The tools' own folder in it: "zstudio" when that is a folder of this user's that only
// they can enter (made so when missing), else a new private folder "zstudio-XXXXXX"
// made with mkdtemp; tempDirectory() when neither can be had.
ZUtils::String toolsTempDirectory();
// A new empty file in the folder, made with mkstemp (so no other process can take the
// name first), and its path; empty, with "Can't create temporary file." logged, when
// the folder is empty or the file cannot be made.
ZUtils::String tempFileName(const ZUtils::String& folder);
ZUtils::String toolsTempFileName();

// The user's documents folder + "/ZStudio Projects".
ZUtils::String projectsFolder();
// The system's sans-serif font file (DejaVu Sans from the system's fonts); empty when none.
ZUtils::String defaultFontFile();
// The user's data folder + "/CorvaneSoft/ZStudio".
ZUtils::String settingsFolder();

} // namespace ZStudio
