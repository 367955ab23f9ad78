// URIs: a URI text taken apart once into its parts, relative references resolved
// against a base, and the text helpers behind both.
//
//     ZIO::URI uri("http://user:pw@host:8080/a/b.html?x=1#top");
//     uri.getHost();          // "host"
//     uri.getPortNumber();    // 8080
//     uri.getExtension();     // ".html"
//
//     ZIO::URI base("root:/data/x.z2");
//     ZIO::URI next(base, "../y.z2");   // root:/y.z2
//
// Texts are UTF-8. A text without a scheme, or with a one-letter drive before its
// ":", is a path of the file scheme: "\" becomes "/" and the scheme "file" is added.
// File paths keep POSIX absolute paths absolute: "file:///usr/x" and "/usr/x" both
// have the path "/usr/x", while "file:///C:/x" and "C:\x" have the drive path
// "C:/x" and "data/x" stays the relative path "data/x".
//
// The type lives entirely in this header, so every library that uses it compiles the
// same code. For names that come from stored data, servers or downloads use
// resolveWithin, which keeps them inside their base folder; for log lines use
// redactedURI, which never shows the password of "user:password@".
#pragma once

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string_view>

#include "zutils/Result.h"
#include "zutils/String.h"
#include "zutils/Vector.h"

namespace ZIO {

namespace URIText {

// A string holding the bytes of a view (an empty view gives an empty string).
inline ZUtils::String make(std::string_view bytes)
{
    if (bytes.empty())
        return ZUtils::String();
    return ZUtils::String(bytes.data(), static_cast<uint32_t>(bytes.size()), ZUtils::String::UTF8);
}

inline std::string_view view(const ZUtils::String& text)
{
    return std::string_view(text.utf8(), text.spaceUsed());
}

// The number of code points in UTF-8 bytes (continuation bytes are not counted).
inline size_t codepoints(std::string_view bytes)
{
    size_t count = 0;
    for (unsigned char c : bytes)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

inline bool asciiEqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

inline bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether a path starts with a drive ("C:" alone or followed by "/").
inline bool startsWithDrive(std::string_view path)
{
    return path.size() >= 2 && isLetter(path[0]) && path[1] == ':' && (path.size() == 2 || path[2] == '/');
}

inline ZUtils::String withForwardSlashes(const char* text)
{
    ZUtils::String result(text);
    result.substitute("\\", "/");
    return result;
}

} // namespace URIText

// The part of `text` before the first `separator` (the whole text when there is
// none). `rest` becomes the text after the separator, or empty. `found` becomes
// false when the separator does not occur and true when it occurs before the last
// character; a separator that is the last character leaves `found` as it was.
inline ZUtils::String splitAt(const ZUtils::String& text, char separator, ZUtils::String& rest, bool& found)
{
    std::string_view all = URIText::view(text);
    size_t at = all.find(separator);
    if (at == std::string_view::npos) {
        rest = ZUtils::String();
        found = false;
        return text;
    }
    rest = URIText::make(all.substr(at + 1));
    if (at + 1 < all.size())
        found = true;
    return URIText::make(all.substr(0, at));
}

// The path with its "." and ".." segments folded: "/a/./b/../c" gives "/a/c",
// "a/b/.." gives "a/". A leading "./" and leading ".." segments stay.
inline ZUtils::String normalizePath(const ZUtils::String& path)
{
    // Every "/" is a segment of its own, every run of other characters one segment.
    std::string_view all = URIText::view(path);
    ZUtils::Vector<std::string_view> segments;
    size_t start = 0;
    for (size_t i = 0; i <= all.size(); ++i) {
        if (i == all.size() || all[i] == '/') {
            if (i > start)
                segments.add(all.substr(start, i - start));
            if (i < all.size())
                segments.add(all.substr(i, 1));
            start = i + 1;
        }
    }

    // "." followed by "/" goes, except at position 0.
    for (uint32_t i = 1; i + 1 < segments.count();) {
        if (segments[i] == "." && segments[i + 1] == "/")
            segments.removeAt(i, i + 2);
        else
            ++i;
    }
    if (segments.count() > 0 && segments[segments.count() - 1] == ".")
        segments.removeAt(segments.count() - 1);

    // "name/../" goes, in passes until nothing changes.
    for (bool removed = true; removed;) {
        removed = false;
        for (uint32_t i = 0; i + 3 < segments.count();) {
            if (segments[i] != ".." && segments[i] != "/" && segments[i + 1] == "/" && segments[i + 2] == ".." &&
                segments[i + 3] == "/") {
                segments.removeAt(i, i + 4);
                removed = true;
            } else {
                ++i;
            }
        }
    }

    // A trailing "x/.." goes as well.
    uint32_t n = segments.count();
    if (n >= 3 && segments[n - 3] != ".." && segments[n - 2] == "/" && segments[n - 1] == "..")
        segments.removeAt(n - 3, n);

    ZUtils::String result;
    for (std::string_view segment : segments)
        result += URIText::make(segment);
    return result;
}

class URI {
public:
    // Every part empty, no fragment, no query.
    URI() = default;

    // Parses the text. A null or empty text gives the scheme "none" and nothing else.
    explicit URI(const char* text) { parse(text); }

    // Resolves `reference` against `base`: a reference with a ":" stands alone, one
    // starting with "//" keeps the base's scheme, one starting with "/" the base's
    // scheme and authority; any other is taken relative to the base's directory with
    // "." and ".." folded.
    URI(const URI& base, const char* reference) { resolve(base, reference ? reference : ""); }

    URI(const URI& other) = default;
    URI& operator=(const URI& other) = default;
    ~URI() = default;

    // Each part as UTF-8 text owned by the URI ("" when empty), valid until the URI
    // changes or dies.
    const char* getScheme() const { return scheme.utf8(); }
    const char* getSchemeSpecificPart() const { return schemeSpecific.utf8(); }
    const char* getUser() const { return user.utf8(); }
    const char* getPassword() const { return password.utf8(); }
    const char* getHost() const { return host.utf8(); }
    const char* getPort() const { return port.utf8(); }
    const char* getPath() const { return path.utf8(); }
    const char* getQuery() const { return query.utf8(); }
    const char* getFragment() const { return fragment.utf8(); }
    const char* getAuthority() const { return authority.utf8(); }
    const char* getDirectory() const { return directory.utf8(); }
    const char* getFileName() const { return fileName.utf8(); }
    const char* getExtension() const { return extension.utf8(); }
    // The whole URI as rebuilt by the parser.
    const char* getText() const { return text.utf8(); }
    bool hasFragmentPart() const { return hasFragment; }
    bool hasQueryPart() const { return hasQuery; }
    // The port as a number (0 when empty or not a number).
    int getPortNumber() const { return atoi(port.utf8()); }

private:
    void parse(const char* input);
    void parseGeneric();
    void parseHierarchical();
    void splitAuthority();
    void splitPath();
    void resolve(const URI& base, const char* reference);

    ZUtils::String text;
    ZUtils::String authority;
    ZUtils::String scheme;
    ZUtils::String schemeSpecific;
    ZUtils::String user;
    ZUtils::String password;
    ZUtils::String host;
    ZUtils::String port;
    ZUtils::String path;
    ZUtils::String fragment;
    bool hasFragment = false;
    ZUtils::String query;
    bool hasQuery = false;
    ZUtils::String directory;
    ZUtils::String fileName;
    ZUtils::String extension;
};

inline void URI::parse(const char* input)
{
    *this = URI();
    if (!input || !*input) {
        scheme = "none";
        return;
    }
    ZUtils::String t = URIText::withForwardSlashes(input);
    std::string_view all = URIText::view(t);

    // A plain file path: no ":", or a one-letter drive followed by anything but "//".
    size_t colon = all.find(':');
    bool plainPath =
        colon == std::string_view::npos || (URIText::codepoints(all.substr(0, colon)) == 1 &&
                                            URIText::codepoints(all) >= 4 && all.substr(colon + 1, 2) != "//");
    if (plainPath) {
        scheme = "file";
        // The text form names the same path when it is parsed again: "///" before a
        // drive, "//" before an absolute path, nothing before a relative one.
        if (URIText::startsWithDrive(all))
            schemeSpecific = ZUtils::String("///") + t;
        else if (all.front() == '/')
            schemeSpecific = ZUtils::String("//") + t;
        else
            schemeSpecific = t;
        text.printf("%s:%s", scheme.utf8(), schemeSpecific.utf8());
        path = t;
        splitPath();
        return;
    }

    ZUtils::String beforeFragment = splitAt(t, '#', fragment, hasFragment);
    std::string_view head = URIText::view(beforeFragment);
    size_t schemeEnd = head.find(':');
    scheme = URIText::make(head.substr(0, schemeEnd));
    schemeSpecific = URIText::make(head.substr(schemeEnd + 1));

    std::string_view name = URIText::view(scheme);
    if (URIText::asciiEqualIgnoringCase(name, "http") || URIText::asciiEqualIgnoringCase(name, "rtsp") ||
        URIText::asciiEqualIgnoringCase(name, "ftp"))
        parseHierarchical();
    else
        parseGeneric();

    text = scheme;
    text += ":";
    text += schemeSpecific;
    if (hasFragment) {
        text += "#";
        text += fragment;
    }
}

inline void URI::parseGeneric()
{
    std::string_view s = URIText::view(schemeSpecific);
    if (s.substr(0, 2) == "//") {
        size_t slash = s.find('/', 2);
        if (slash != std::string_view::npos) {
            authority = URIText::make(s.substr(2, slash - 2));
            path = URIText::make(s.substr(slash));
        } else {
            path = URIText::make(s.substr(2));
        }
    } else {
        path = schemeSpecific;
    }
    // "file:///C:/x" names the drive path "C:/x"; "file:///usr/x" keeps "/usr/x".
    if (scheme == "file") {
        std::string_view p = URIText::view(path);
        if (p.size() > 1 && p[0] == '/' && URIText::startsWithDrive(p.substr(1)))
            path = URIText::make(p.substr(1));
    }
    splitPath();
}

inline void URI::parseHierarchical()
{
    ZUtils::String h = splitAt(schemeSpecific, '?', query, hasQuery);
    std::string_view s = URIText::view(h);
    if (s.substr(0, 2) == "//") {
        size_t slash = s.find('/', 2);
        if (slash != std::string_view::npos) {
            authority = URIText::make(s.substr(2, slash - 2));
            path = URIText::make(s.substr(slash));
        } else {
            authority = URIText::make(s.substr(2));
        }
    }
    splitAuthority();
    splitPath();
}

inline void URI::splitAuthority()
{
    std::string_view a = URIText::view(authority);
    if (a.empty())
        return;
    std::string_view hostPart = a;
    size_t at = a.find('@');
    if (at != std::string_view::npos) {
        hostPart = a.substr(at + 1);
        size_t colon = a.find(':');
        if (colon < at) {
            user = URIText::make(a.substr(0, colon));
            password = URIText::make(a.substr(colon + 1, at - colon - 1));
        } else {
            user = URIText::make(a.substr(0, at));
        }
    }
    port = ZUtils::String();
    size_t colon = hostPart.find(':');
    if (colon != std::string_view::npos) {
        host = URIText::make(hostPart.substr(0, colon));
        port = URIText::make(hostPart.substr(colon + 1));
    } else {
        host = URIText::make(hostPart);
    }
}

inline void URI::splitPath()
{
    std::string_view p = URIText::view(path);
    size_t slash = p.rfind('/');
    std::string_view name = p;
    if (slash != std::string_view::npos) {
        directory = URIText::make(p.substr(0, slash + 1));
        name = p.substr(slash + 1);
    }
    size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        extension = URIText::make(name.substr(dot));
        name = name.substr(0, dot);
    }
    fileName = URIText::make(name);
}

inline void URI::resolve(const URI& base, const char* reference)
{
    ZUtils::String r = URIText::withForwardSlashes(reference);
    std::string_view rv = URIText::view(r);
    if (rv.find(':') != std::string_view::npos) {
        parse(reference);
        return;
    }
    ZUtils::String absolute(base.scheme);
    if (rv.substr(0, 2) == "//") {
        absolute += ":";
        absolute += r;
        parse(absolute.utf8());
        return;
    }
    if (rv.substr(0, 1) == "/") {
        absolute += "://";
        absolute += base.authority;
        absolute += r;
        parse(absolute.utf8());
        return;
    }

    // A relative path: the base's directory, then the reference.
    ZUtils::String prefix;
    std::string_view dir = URIText::view(base.directory);
    if (base.scheme == "file") {
        if (dir.substr(0, 1) == ".")
            prefix = ZUtils::String();
        else if (dir.substr(0, 1) == "/")
            prefix = base.scheme + "://";
        else if (URIText::startsWithDrive(dir))
            prefix = base.scheme + ":///";
        else
            prefix = base.scheme + ":";
    } else {
        prefix = base.scheme + ":";
        if (!base.authority.empty()) {
            prefix += "//";
            prefix += base.authority;
        }
    }

    ZUtils::String referenceFragment, referenceQuery;
    bool referenceHasFragment = false, referenceHasQuery = false;
    ZUtils::String rest = splitAt(r, '#', referenceFragment, referenceHasFragment);
    rest = splitAt(rest, '?', referenceQuery, referenceHasQuery);

    ZUtils::String combined(prefix);
    combined += normalizePath(base.directory + rest);
    if (referenceHasQuery) {
        combined += "?";
        combined += referenceQuery;
    }
    if (referenceHasFragment) {
        combined += "#";
        combined += referenceFragment;
    }
    parse(combined.utf8());
}

// The URI text fit for a log line: the user information of an authority
// ("user:password@") is left out.
inline ZUtils::String redactedURI(const char* uriText)
{
    if (!uriText)
        return ZUtils::String();
    std::string_view all(uriText);
    size_t authorityStart = all.find("://");
    if (authorityStart == std::string_view::npos)
        return ZUtils::String(uriText);
    authorityStart += 3;
    size_t authorityEnd = all.find_first_of("/?#", authorityStart);
    std::string_view authority =
        all.substr(authorityStart,
                   authorityEnd == std::string_view::npos ? std::string_view::npos : authorityEnd - authorityStart);
    size_t at = authority.rfind('@');
    if (at == std::string_view::npos)
        return ZUtils::String(uriText);
    ZUtils::String result = URIText::make(all.substr(0, authorityStart));
    result += URIText::make(all.substr(authorityStart + at + 1));
    return result;
}

// Joins a relative name that came from stored data, a server or a download to its
// base folder (a URI or path text; a "/" is put between them when missing) and
// stores the result in `out`. Refuses with 0x80000003 (not raised) an empty name,
// a name with a scheme or drive (any ":"), an absolute name ("/" or "\" first),
// and a name with a ".." segment, so the result always lies inside the base.
inline ZUtils::Result resolveWithin(const char* base, const char* name, ZUtils::String& out)
{
    if (!name || !*name)
        return ZUtils::kInvalidData;
    ZUtils::String relative = URIText::withForwardSlashes(name);
    std::string_view rv = URIText::view(relative);
    if (rv.front() == '/' || rv.find(':') != std::string_view::npos)
        return ZUtils::kInvalidData;
    for (size_t start = 0; start <= rv.size();) {
        size_t slash = rv.find('/', start);
        size_t end = slash == std::string_view::npos ? rv.size() : slash;
        if (rv.substr(start, end - start) == "..")
            return ZUtils::kInvalidData;
        start = end + 1;
    }
    ZUtils::String joined(base);
    if (!joined.empty() && !joined.endsWith("/") && !joined.endsWith("\\"))
        joined += "/";
    joined += relative;
    out = joined;
    return ZUtils::kSuccess;
}

} // namespace ZIO
