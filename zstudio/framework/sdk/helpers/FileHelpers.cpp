/*
 * Answers questions about paths and files, rewrites paths and picks the folders for temporary
 * files, projects and settings. Most functions turn their ZUtils::String into a QString, let Qt do
 * the work and turn the result back. makeAbsolute and makeRelative work against the folder found
 * by baseFolder. Temporary names come from a chain: tempDirectory finds the shared folder,
 * toolsTempDirectory a private one inside it, and tempFileName creates a file there. Failure shows
 * as false or an empty string.
 */
#include "zsframework/FileHelpers.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include "zsframework/ErrorReport.h"
#include "zutils/LogSite.h"

namespace ZStudio {

namespace {

QString qt(const ZUtils::String& text)
{
    return QString::fromUtf8(text.utf8());
}

ZUtils::String utf8(const QString& text)
{
    return ZUtils::String(text.toUtf8().constData());
}

void reportTempFailure()
{
    // The null log makes ErrorLocation take the default log.
    reportError(ErrorLocation(nullptr, __FILE__, __LINE__, ZUtils::kLogError), studioLogCategory(),
                "Can't create temporary file.");
}

// The base's folder: the base itself when it is a folder, else the folder it is in.
QString baseFolder(const ZUtils::String& base)
{
    // A base that does not exist counts as a file, so "/proj/new" gives "/proj".
    const QFileInfo info(qt(base));
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

// A folder of this user's that no one else can enter, and no symbolic link.
bool isPrivateFolder(const std::string& path)
{
    struct stat status {};
    // lstat looks at the link itself where stat would follow it, so a link fails S_ISDIR. Mode
    // 0700 passes, 0750 does not.
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == getuid() &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace

// Only the last suffix, in lower case and without its dot: "Scene.tar.GZ" gives "gz", while
// fileBaseName gives "Scene.tar".
ZUtils::String fileExtension(const ZUtils::String& path)
{
    return utf8(QFileInfo(qt(path)).suffix().toLower());
}

ZUtils::String fileName(const ZUtils::String& path)
{
    return utf8(QFileInfo(qt(path)).fileName());
}

ZUtils::String fileBaseName(const ZUtils::String& path)
{
    return utf8(QFileInfo(qt(path)).completeBaseName());
}

// A bare file name gives ".", not an empty string.
ZUtils::String fileDirPath(const ZUtils::String& path)
{
    return utf8(QFileInfo(qt(path)).path());
}

// Outputs may be null and are then skipped. The path is read again for each part, so an output
// must not be the same string as the path.
void splitPath(const ZUtils::String& path, ZUtils::String* base, ZUtils::String* name, ZUtils::String* extension,
               ZUtils::String* folder)
{
    if (base)
        *base = fileBaseName(path);
    if (name)
        *name = fileName(path);
    if (extension)
        *extension = fileExtension(path);
    if (folder)
        *folder = fileDirPath(path);
}

// The test codes are 0 exists, 1 readable, 2 writable and 3 a file rather than a folder. A missing
// path fails them all, and so does an unknown code.
bool fileTest(const ZUtils::String& path, int32_t test)
{
    const QFileInfo info(qt(path));
    if (!info.exists())
        return false;
    switch (test) {
    case 0:
        return true;
    case 1:
        return info.isReadable();
    case 2:
        return info.isWritable();
    case 3:
        return info.isFile();
    default:
        return false;
    }
}

// rename replaces an existing target file and fails when the two paths lie on different file
// systems.
bool moveFile(const ZUtils::String& from, const ZUtils::String& to)
{
    return ::rename(from.utf8(), to.utf8()) == 0;
}

bool removeFile(const ZUtils::String& path)
{
    return QFile::remove(qt(path));
}

// Collects the path's folders from the outermost in, then makes the missing ones. "/a/b/c" gives
// "/a", "/a/b" and "/a/b/c".
bool makePath(const ZUtils::String& path)
{
    const QString text = qt(path);
    QStringList folders;
    bool firstSeparator = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '/' && text[i] != '\\')
            continue;
        // The root ("/") is never made.
        if (!firstSeparator && i > 0)
            folders << text.left(i);
        firstSeparator = false;
    }
    folders << text;
    for (const QString& folder : folders) {
        // mkdir makes one level only, so each parent must come before its child. A failure leaves
        // the folders made so far in place.
        if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
            return false;
    }
    return true;
}

// Resolves links and dots, which needs the file to exist; a missing path comes back unchanged.
ZUtils::String canonicalPath(const ZUtils::String& path)
{
    const QFileInfo info(qt(path));
    if (!info.exists())
        return path;
    const QString canonical = info.canonicalFilePath();
    return utf8(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

// Two missing paths are the same only when spelled alike, as canonicalPath leaves them as they
// are.
bool samePath(const ZUtils::String& a, const ZUtils::String& b)
{
    return std::string(canonicalPath(a).utf8()) == canonicalPath(b).utf8();
}

ZUtils::String toNativeSeparators(const ZUtils::String& path)
{
    return utf8(qt(path).replace('/', '\\'));
}

ZUtils::String toForwardSlashes(const ZUtils::String& path)
{
    return utf8(qt(path).replace('\\', '/'));
}

ZUtils::String toEscapedNativePath(const ZUtils::String& path)
{
    // The order matters: "a/b" first becomes "a\b", then "a\\b". Doubling first would leave the
    // converted separator single.
    return utf8(qt(path).replace('/', '\\').replace("\\", "\\\\"));
}

ZUtils::String filterExtension(const ZUtils::String& filter)
{
    // The whole filter must match and hold a single extension: "Images (*.png)" gives "png", while
    // "(*.png *.jpg)" and "(*.*)" give an empty string.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(R"([^\(]*\(\*\.([^\) \*]+)\))"));
    const QRegularExpressionMatch match = pattern.match(qt(filter));
    return match.hasMatch() ? utf8(match.captured(1)) : ZUtils::String();
}

// "3.12" gives 3 and 12. Text without a dot gives 0 and 0, and a part that is not a plain number
// gives 0, as "5.1" does in "2.5.1".
void parseVersion(const ZUtils::String& text, uint32_t* major, uint32_t* minor)
{
    const QString version = qt(text);
    const qsizetype dot = version.indexOf('.');
    uint32_t first = 0, second = 0;
    if (dot >= 0) {
        first = version.left(dot).toUInt();
        second = version.mid(dot + 1).toUInt();
    }
    if (major)
        *major = first;
    if (minor)
        *minor = second;
}

void normalizePath(ZUtils::String& path, const ZUtils::String& extension)
{
    QString text = qt(path).trimmed();
    const QString wanted = qt(extension);
    // The extension is given without its dot. The test ignores case, so "a.PNG" stays as it is for
    // "png", while "a" becomes "a.png".
    if (!wanted.isEmpty() && !text.endsWith("." + wanted, Qt::CaseInsensitive))
        text += "." + wanted.toLower();
    path = utf8(text);
}

// Works on the text alone. With the base file "/proj/scenes/a.txt", "../tex/wood.png" loses its
// ".." together with "scenes" and becomes "/proj/tex/wood.png".
void makeAbsolute(ZUtils::String& path, const ZUtils::String& base)
{
    const QFileInfo info(qt(path));
    if (info.isAbsolute())
        return;
    const QString folder = baseFolder(base);
    QStringList baseParts = folder.split('/', Qt::SkipEmptyParts);
    QString relativeFolder = info.path();
    // Qt gives "." for a bare file name; kept, it would end up as a folder in the result.
    if (relativeFolder == ".")
        relativeFolder.clear();
    QStringList relativeParts = relativeFolder.split('/', Qt::SkipEmptyParts);
    // Only leading ".." parts are resolved; those left when the base runs out stay in the result.
    while (!baseParts.isEmpty() && !relativeParts.isEmpty() && relativeParts.front() == "..") {
        relativeParts.pop_front();
        baseParts.pop_back();
    }
    QString result = folder.startsWith('/') ? "/" : "";
    for (const QString& part : baseParts + relativeParts)
        result += part + "/";
    path = utf8(result + info.fileName());
}

// The reverse of makeAbsolute: "/proj/tex/wood.png" against "/proj/scenes/a.txt" shares "/proj",
// goes up once for "scenes" and gives "../tex/wood.png".
void makeRelative(ZUtils::String& path, const ZUtils::String& base)
{
    const QFileInfo info(qt(path));
    QStringList baseParts = baseFolder(base).split('/');
    QStringList pathParts = info.absolutePath().split('/');
    // Different first parts mean there is no common root to climb to, so the path is made absolute
    // instead.
    if (pathParts.isEmpty() || baseParts.isEmpty() || pathParts.front() != baseParts.front()) {
        path = utf8(info.absoluteFilePath());
        return;
    }
    while (!baseParts.isEmpty() && !pathParts.isEmpty() && baseParts.front() == pathParts.front()) {
        baseParts.pop_front();
        pathParts.pop_front();
    }
    QString result;
    for (qsizetype i = 0; i < baseParts.size(); ++i)
        result += "../";
    for (const QString& part : pathParts)
        result += part + "/";
    path = utf8(result + info.fileName());
}

// The first variable that names a writable folder wins, in this order. There is no built-in
// fallback, so the result can be empty.
ZUtils::String tempDirectory()
{
    for (const char* name : {"TEMP", "TEMPDIR", "TMP", "TMPDIR"}) {
        const char* value = getenv(name);
        if (!value || !*value)
            continue;
        const QFileInfo folder(QString::fromUtf8(value));
        if (folder.isDir() && folder.isWritable())
            return ZUtils::String(value);
    }
    return {};
}

ZUtils::String toolsTempDirectory()
{
    const ZUtils::String temp = tempDirectory();
    if (temp.empty())
        return temp;
    // The shared folder may hold a "zstudio" of someone else's (or a link to one):
    // only a private folder of this user's is used.
    const std::string tools = std::string(temp.utf8()) + "/zstudio";
    // mkdir fails when the name is already taken, by whatever it may be, so only a folder that
    // passes the check is returned.
    if (isPrivateFolder(tools) || (mkdir(tools.c_str(), 0700) == 0 && isPrivateFolder(tools)))
        return ZUtils::String(tools.c_str());
    // One private folder per process and temporary folder.
    static std::string made;
    const std::string prefix = std::string(temp.utf8()) + "/zstudio-";
    // The folder of an earlier call is used again while it lies in the current temporary folder
    // and is still private; otherwise a new one is made.
    if (made.rfind(prefix, 0) != 0 || !isPrivateFolder(made)) {
        std::string pattern = prefix + "XXXXXX";
        // mkdtemp writes the final name into the pattern and creates the folder with mode 0700.
        made = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    return made.empty() ? temp : ZUtils::String(made.c_str());
}

// The file is created, not just named, so no one else can get the same name. It stays behind
// empty, and removing it is up to the caller.
ZUtils::String tempFileName(const ZUtils::String& folder)
{
    if (folder.empty()) {
        reportTempFailure();
        return {};
    }
    std::string pattern = std::string(folder.utf8()) + "/zstudioXXXXXX";
    const int file = mkstemp(pattern.data());
    if (file < 0) {
        reportTempFailure();
        return {};
    }
    close(file);
    return ZUtils::String(pattern.c_str());
}

ZUtils::String toolsTempFileName()
{
    return tempFileName(toolsTempDirectory());
}

ZUtils::String projectsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without the check an empty location would give a folder in the file system's root.
    return documents.isEmpty() ? ZUtils::String() : utf8(documents + "/ZStudio Projects");
}

ZUtils::String defaultFontFile()
{
    for (const char* font :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf"}) {
        if (QFileInfo(font).isFile())
            return ZUtils::String(font);
    }
    return {};
}

ZUtils::String settingsFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? ZUtils::String() : utf8(data + "/CorvaneSoft/ZStudio");
}

} // namespace ZStudio
