// The export driver's support functions: the parent search and transform link, named
// objects in the target database, localised message texts, log sections and paths.
//
// Messages are logged in the category "export". A localised text is looked up by tag
// in the localisation service and used as the message only when its conversions are
// exactly the arguments it is given:
//
//     ZExport::logLocalized(ZExport::LogFrom::NodeMappingBase, __LINE__,
//                           "Exporters::ExporterDidNotCreateNode", {description, name});
#pragma once

#include <stdarg.h>
#include <stdint.h>

#include <initializer_list>

#include "zutils/LogSection.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"
#include "zutils/Unknown.h"

namespace ZStore {
class Database;
class Text;
} // namespace ZStore

namespace ZExport {

class NodeMapping;

// The localisation service of the converter's process: message texts by tag.
class Localization : public ZUtils::Unknown {
public:
    Z_INTERFACE(Localization, ZUtils::Unknown, "{E6E23FF0-DCEE-11D9-9B2D-0020188C4E9A}");

    // The text of the tag as a new text object; a failure when the tag is unknown.
    virtual ZUtils::Result lookup(const char* tag, ZStore::Text** out) = 0;
};

struct CLocalization {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{F69FEAE0-DCEF-11D9-9B2D-0020188C4E9A}");
};

// The log category of every export message.
inline constexpr const char* kExportCategory = "export";

// The first input (in order) with an exported object; else the first found searching
// each input's inputs in turn. Logs "Exporters::NoNodeInputsError" and answers kFailure
// when there is none.
ZUtils::Result findExportedInput(NodeMapping* mapping, NodeMapping** out);
// The exported object of the mapping findExportedInput finds.
ZUtils::Result findExportedInputObject(NodeMapping* mapping, ZUtils::Unknown** out);
// Binds the transform input (0x30004, 0) of the mapping's object to the parent's object
// (the root of a parent that is a container), when both belong to the same container.
ZUtils::Result linkToParent(NodeMapping* mapping, NodeMapping* parent, bool parentCanBeContainer);

// The message text of a tag: the localisation service's, "Localization Error" without
// the service, "Tag '<tag>' not localized" when it does not know the tag.
ZUtils::String localize(const char* tag);
// Whether `format` converts exactly as many texts as given: each conversion is a plain
// "%s", and "%%" stands for a percent sign.
bool formatTakesTexts(const char* format, size_t textCount);
// Where a message of the exporter comes from.
enum class LogFrom { Helpers, NodeMappingBase };
// Logs the tag's text at the level in the category "export" with the texts put in for
// its conversions; a text that does not convert exactly those is logged as it stands.
void logLocalized(uint32_t level, LogFrom from, uint32_t line, const char* tag,
                  std::initializer_list<const char*> texts);

// Sections of the process log, when it has section loggers (the foundation's).
using ZUtils::beginLogSection;
using ZUtils::beginLogSectionV;
using ZUtils::endLogSection;
using ZUtils::LogSection;

// Creates the object "<category>/<name>" (just the name without a category) in the
// database as `classId` (falling back, with a warning, to `fallbackClassId` unless that
// is null) and hands out its `interfaceId` interface. A name already in use answers
// 0x80040f03 with the existing object in `out`.
ZUtils::Result createNamedObject(const ZUtils::UUID& interfaceId, const ZUtils::UUID& classId,
                                 const ZUtils::UUID& fallbackClassId, const char* category, const char* name,
                                 ZStore::Database* database, void** out);

// Paths (backslashes are taken as "/"). The target relative to the base folder.
ZUtils::String relativePath(const ZUtils::String& baseFolder, const ZUtils::String& target);
// The path resolved against the base folder with its "folder/../" pairs removed; a path
// with a colon or from the root ("/...") stays as it is.
ZUtils::String resolvePath(const ZUtils::String& baseFolder, const ZUtils::String& path);
// The folder ("." when none) and the base name without its extension.
void splitPath(const ZUtils::String& path, ZUtils::String* folder, ZUtils::String* baseName);
// The text without leading and trailing spaces.
ZUtils::String trimSpaces(const ZUtils::String& text);

} // namespace ZExport
