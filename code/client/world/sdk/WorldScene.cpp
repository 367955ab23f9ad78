#include "world/WorldScene.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "world/WorldClips.h"
#include "world/WorldClouds.h"
#include "world/WorldHeights.h"

namespace World {

namespace {

using Document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

bool isElement(const xmlNode* node, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE && !strcmp(reinterpret_cast<const char*>(node->name), name);
}

bool hasAttribute(xmlNode* node, const char* name, const char* value)
{
    xmlChar* text = xmlGetProp(node, BAD_CAST name);
    const bool same = text && !strcmp(reinterpret_cast<const char*>(text), value);
    xmlFree(text);
    return same;
}

xmlNode* firstElement(xmlNode* node, const char* name)
{
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next)
        if (isElement(child, name))
            return child;
    return nullptr;
}

// The elements of the tree under `node` called `name` whose `attribute` is `value`.
void collect(xmlNode* node, const char* name, const char* attribute, const char* value, std::vector<xmlNode*>& out)
{
    for (xmlNode* child = node; child; child = child->next) {
        if (isElement(child, name) && hasAttribute(child, attribute, value))
            out.push_back(child);
        collect(child->children, name, attribute, value, out);
    }
}

// The highest stream id in the tree under `node`.
unsigned long highestStream(xmlNode* node)
{
    unsigned long highest = 0;
    for (xmlNode* child = node; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            if (xmlChar* id = xmlGetProp(child, BAD_CAST "streamId")) {
                highest = std::max(highest, strtoul(reinterpret_cast<const char*>(id), nullptr, 10));
                xmlFree(id);
            }
        highest = std::max(highest, highestStream(child->children));
    }
    return highest;
}

void setText(xmlNode* node, const std::string& text)
{
    xmlNodeSetContent(node, nullptr);
    xmlNodeAddContent(node, BAD_CAST text.c_str());
}

// A stored clip store's name format: its byte count and its text.
bool setNameFormat(xmlNode* store, const char* format)
{
    xmlNode* text = firstElement(store, "cnt");
    xmlNode* size = firstElement(text, "uint32");
    xmlNode* value = firstElement(text, "string");
    if (!size || !value)
        return false;
    setText(size, std::to_string(strlen(format)));
    setText(value, format);
    return true;
}

// The first child of `node` called `name` whose "name" attribute is `field`.
xmlNode* namedChild(xmlNode* node, const char* name, const char* field)
{
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next)
        if (isElement(child, name) && hasAttribute(child, "name", field))
            return child;
    return nullptr;
}

// Adds one to the count ("size") that heads a stored list.
void countOneMore(xmlNode* list)
{
    xmlNode* size = firstElement(list, "size_t");
    xmlChar* text = size ? xmlNodeGetContent(size) : nullptr;
    if (text) {
        setText(size, std::to_string(strtoul(reinterpret_cast<const char*>(text), nullptr, 10) + 1));
        xmlFree(text);
    }
}

// Lists every clip store under `root` that the planet's "clipStores" do not list yet,
// so that the planet gives each its planet as it loads (the stores' loaders check the
// cached clips against the chunk server only then).
bool listClipStores(xmlNode* root, xmlNode* planet)
{
    xmlNode* list = firstElement(planet, "clipStores");
    if (!list || !firstElement(list, "size_t"))
        return false;
    std::vector<xmlNode*> stores, listed;
    collect(root, "object", "className", "HV::CClipStore", stores);
    collect(list->children, "object", "isRef", "true", listed);
    for (xmlNode* store : stores) {
        xmlChar* id = xmlGetProp(store, BAD_CAST "streamId");
        if (!id)
            return false;
        const std::string stream = reinterpret_cast<const char*>(id);
        xmlFree(id);
        if (std::any_of(listed.begin(), listed.end(),
                        [&](xmlNode* link) { return hasAttribute(link, "streamId", stream.c_str()); }))
            continue;
        xmlNode* entry = xmlNewChild(list, nullptr, BAD_CAST "object-reference", nullptr);
        xmlSetProp(xmlNewChild(entry, nullptr, BAD_CAST "uint8", BAD_CAST "1"), BAD_CAST "name", BAD_CAST "kind");
        xmlNode* link = xmlNewChild(entry, nullptr, BAD_CAST "object", nullptr);
        xmlSetProp(link, BAD_CAST "name", BAD_CAST "element");
        xmlSetProp(link, BAD_CAST "isRef", BAD_CAST "true");
        xmlSetProp(link, BAD_CAST "streamId", BAD_CAST stream.c_str());
        countOneMore(list);
    }
    return true;
}

// The clouds' chunk maps, added to the planet's makers: each chunk's cloud map
// ("CloudHeightMap") made by the cloud-map maker from the level-0 cloud clips of a
// store of their own (a copy of `colours` under the cloud clips' name format), and its
// normals ("CloudNormalMap") by a copy of the ground's normal-map maker `normals`.
bool addCloudMakers(xmlNode* makers, xmlNode* colours, xmlNode* normals, unsigned long* stream)
{
    xmlNode* store = xmlCopyNode(colours, 1);
    if (!setNameFormat(store, kCloudClipFormat) || !firstElement(store, "symbol")) {
        xmlFreeNode(store);
        return false;
    }
    setText(firstElement(store, "symbol"), "CloudHeightMap");
    xmlSetProp(store, BAD_CAST "name", BAD_CAST "clipStore");
    xmlSetProp(store, BAD_CAST "streamId", BAD_CAST std::to_string(++*stream).c_str());

    xmlNode* entry = xmlNewChild(makers, nullptr, BAD_CAST "object-reference", nullptr);
    xmlSetProp(xmlNewChild(entry, nullptr, BAD_CAST "uint8", BAD_CAST "1"), BAD_CAST "name", BAD_CAST "kind");
    xmlNode* maker = xmlNewChild(entry, nullptr, BAD_CAST "object", nullptr);
    const std::pair<const char*, std::string> properties[] = {{"name", "element"},
                                                              {"isRef", "false"},
                                                              {"streamId", std::to_string(++*stream)},
                                                              {"clsid", "8c03faa6-5627-11e1-b251-90fba6984601"},
                                                              {"version", "1"},
                                                              {"className", "HV::CGPUCloudMapMakerAsset"}};
    for (const auto& [name, value] : properties)
        xmlSetProp(maker, BAD_CAST name, BAD_CAST value.c_str());
    xmlNode* link = xmlNewChild(maker, nullptr, BAD_CAST "object-reference", nullptr);
    xmlSetProp(xmlNewChild(link, nullptr, BAD_CAST "uint8", BAD_CAST "1"), BAD_CAST "name", BAD_CAST "kind");
    xmlAddChild(link, store);
    const std::pair<const char*, const char*> fields[] = {
        {"symbol", "name"}, {"symbol", "category"}, {"uuid", "clsid"}, {"uuid", "destinationFormatType"}};
    const char* values[] = {"CloudHeightMap", "HV::ChunkMaps", "bb415840-3f35-11db-9069-00ff90b54e33",
                            "428c92ea-aece-11e0-b250-90fba6984601"};
    for (size_t i = 0; i < std::size(fields); ++i)
        xmlSetProp(xmlNewChild(maker, nullptr, BAD_CAST fields[i].first, BAD_CAST values[i]), BAD_CAST "name",
                   BAD_CAST fields[i].second);
    countOneMore(makers);

    xmlNode* normalEntry = xmlCopyNode(normals->parent, 1);
    xmlNode* normalMaker = firstElement(normalEntry, "object");
    xmlNode* source = namedChild(firstElement(normalMaker, "sources"), "symbol", "name");
    xmlNode* destination = namedChild(normalMaker, "symbol", "name");
    if (!source || !destination) {
        xmlFreeNode(normalEntry);
        return false;
    }
    setText(source, "CloudHeightMap");
    setText(destination, "CloudNormalMap");
    xmlSetProp(normalMaker, BAD_CAST "streamId", BAD_CAST std::to_string(++*stream).c_str());
    xmlAddChild(makers, normalEntry);
    countOneMore(makers);
    return true;
}

// The ground's detail noise: each level of the height maps adds an octave of
// gradient noise of kDetailCells cells across a chunk and kDetailAmplitude x
// kDetailHeightRange metres high. The octaves are alike at every level, so that their
// slopes double from one level to the next: small enough that the land seen from
// orbit keeps the relief of its height clips, they give the ground relief of its own
// near it, where the clips' heights are smooth, and leave the coasts within a few
// cells of where the clips have them. A cell spans about three of the segments of a
// chunk's patch (the demo draws 24 vertices an edge): the sea's edge, where the
// ground's patch crosses the sea's level, follows the noise's curves, where cells
// finer than the patch's segments would leave it a staircase along the patch's grid.
constexpr float kDetailCells = 8.0f;
constexpr float kDetailAmplitude = 0.5f;
constexpr float kDetailHeightRange = 0.3f;

// The base-64 form of the XML database's data fields.
std::string base64(const std::vector<unsigned char>& bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text = "\n";
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t bits = uint32_t(bytes[i]) << 16;
        if (n > 1)
            bits |= uint32_t(bytes[i + 1]) << 8;
        if (n > 2)
            bits |= uint32_t(bytes[i + 2]);
        text += alphabet[(bits >> 18) & 63];
        text += alphabet[(bits >> 12) & 63];
        text += n > 1 ? alphabet[(bits >> 6) & 63] : '=';
        text += n > 2 ? alphabet[bits & 63] : '=';
        if ((i / 3 + 1) % 19 == 0)
            text += '\n';
    }
    return text + "\n";
}

std::string storedText(const char* name, const std::string& text)
{
    return "<" + std::string(name) + "><size_t name=\"size\">" + std::to_string(text.size()) +
           "</size_t><string name=\"value\">" + text + "</string></" + name + ">";
}

std::string objectHead(const char* name, unsigned long stream, const char* clsid, int version, const char* className)
{
    return "<object name=\"" + std::string(name) + "\" isRef=\"false\" streamId=\"" + std::to_string(stream) +
           "\" clsid=\"" + clsid + "\" version=\"" + std::to_string(version) + "\" className=\"" + className + "\">";
}

// A database entry of a PNG clip named `clip` holding `png`, and one of a one-level
// texture named `texture` drawn from it, which holds the clip by its id (so that a copy
// of the texture into another database takes the clip along).
std::string tableEntries(unsigned long oid, const char* clip, const char* texture,
                         const std::vector<unsigned char>& png, unsigned long* stream)
{
    const std::string size = std::to_string(png.size());
    const unsigned long clipStream = ++*stream, packetStream = ++*stream, textureStream = ++*stream;
    std::string text = "<entry><oid>" + std::to_string(oid) + "</oid>" + storedText("name", clip) +
                       objectHead("obj", clipStream, "1c8cbd0e-d78e-4306-b83e-7353313fe261", 2, "ZStore::CClip") +
                       "<files><size_t name=\"size\">1</size_t><size_t name=\"key\">0</size_t><oid "
                       "name=\"packet\">0</oid><size_t name=\"size\">" +
                       size + "</size_t><object-reference><uint8 name=\"kind\">1</uint8>";
    text +=
        objectHead("packetP", packetStream, "d501df07-d08f-4272-892b-ca763d942b70", 1, "ZStore::PacketImpl") +
        "<size_t name=\"size\">" + size + "</size_t><data name=\"data\">" + base64(png) +
        "</data></object></object-reference></files>" + storedText("type", "image/png") + storedText("uri", "") +
        "<uint64 name=\"lastModified\">0 0</uint64><size_t name=\"idealPacketSize\">131072</size_t></object></entry>";
    text +=
        "<entry><oid>" + std::to_string(oid + 1) + "</oid>" + storedText("name", texture) +
        objectHead("obj", textureStream, "f640256e-4fdd-4995-afd0-7a9439a190d4", 2, "ZRender::CMipMapTexture") +
        "<levels><size_t name=\"size\">1</size_t><object-reference><uint8 name=\"kind\">2</uint8><oid "
        "name=\"element\">" +
        std::to_string(oid) +
        "</oid></object-reference></levels><uint16 name=\"firstLoad\">0</uint16><uint16 "
        "name=\"width\">0</uint16><uint16 name=\"height\">0</uint16><uint16 name=\"minFilter\">5</uint16><uint16 "
        "name=\"magFilter\">1</uint16><uint32 name=\"anisotropy\">1</uint32><uint16 name=\"wrapX\">2</uint16><uint16 "
        "name=\"wrapY\">2</uint16><Vec4f name=\"borderColor\">0 0 0 1</Vec4f><uint32 "
        "name=\"priority\">0</uint32><int8 name=\"unorderedAccess\">0</int8></object></entry>";
    return text;
}

std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets the text of the uint32 or size_t child of `node` whose "name" is `field`.
bool setNamedNumber(xmlNode* node, const char* element, const char* field, unsigned long value)
{
    xmlNode* child = namedChild(node, element, field);
    if (child)
        setText(child, std::to_string(value));
    return child;
}

// The noise tables (World::writeCloudNoiseTables, written beside `worldScene` for a
// moment) as entries of the database: kNoisePermutationTexture and
// kNoiseGradientTexture, drawn from PNG clips; the height maker's links "permTex" and
// "gradTex" to them; the database's count of objects and next id past them.
bool addNoiseTables(xmlNode* root, xmlNode* maker, const std::string& worldScene, unsigned long* stream)
{
    xmlNode* header = firstElement(root, "object");
    xmlNode* count = namedChild(root, "size_t", "numObjects");
    std::vector<xmlNode*> oids, links;
    for (xmlNode* child = root->children; child; child = child->next)
        if (isElement(child, "entry") && firstElement(child, "oid"))
            oids.push_back(firstElement(child, "oid"));
    for (xmlNode* child = maker->children; child; child = child->next)
        if (isElement(child, "object-reference"))
            links.push_back(child);
    // The maker's links: its clip store, then the two tables.
    if (!header || !count || oids.empty() || links.size() != 3)
        return false;
    unsigned long next = 0;
    for (xmlNode* oid : oids) {
        xmlChar* text = xmlNodeGetContent(oid);
        next = std::max(next, text ? strtoul(reinterpret_cast<const char*>(text), nullptr, 10) + 1 : 0);
        xmlFree(text);
    }
    const std::string permutationFile = worldScene + ".permutation.png", gradientFile = worldScene + ".gradients.png";
    const bool tables = writeCloudNoiseTables(permutationFile, gradientFile);
    const std::vector<unsigned char> permutation = fileBytes(permutationFile), gradients = fileBytes(gradientFile);
    std::error_code error;
    std::filesystem::remove(permutationFile, error);
    std::filesystem::remove(gradientFile, error);
    if (!tables || permutation.empty() || gradients.empty())
        return false;
    const std::string entries =
        "<entries>" + tableEntries(next, kNoisePermutationClip, kNoisePermutationTexture, permutation, stream) +
        tableEntries(next + 2, kNoiseGradientClip, kNoiseGradientTexture, gradients, stream) + "</entries>";
    Document fragment(xmlReadMemory(entries.data(), int(entries.size()), nullptr, nullptr, XML_PARSE_NONET),
                      &xmlFreeDoc);
    xmlNode* held = fragment ? xmlDocGetRootElement(fragment.get()) : nullptr;
    if (!held)
        return false;
    for (xmlNode* entry = held->children; entry; entry = entry->next)
        xmlAddChild(root, xmlDocCopyNode(entry, root->doc, 1));
    const char* names[2] = {"permTex", "gradTex"};
    for (int i = 0; i < 2; ++i) {
        xmlNode* link = links[size_t(1 + i)];
        xmlNode* kind = firstElement(link, "uint8");
        if (!kind || firstElement(link, "oid") || firstElement(link, "object"))
            return false;
        setText(kind, "2");
        xmlSetProp(xmlNewChild(link, nullptr, BAD_CAST "oid", BAD_CAST std::to_string(next + 1 + 2 * i).c_str()),
                   BAD_CAST "name", BAD_CAST names[i]);
    }
    xmlChar* text = xmlNodeGetContent(count);
    const unsigned long objects = text ? strtoul(reinterpret_cast<const char*>(text), nullptr, 10) : 0;
    xmlFree(text);
    setText(count, std::to_string(objects + 4));
    return setNamedNumber(header, "uint32", "nextId", next + 4) &&
           setNamedNumber(header, "uint32", "objectsWritten", objects + 4);
}

// The planet's detail noise on, at the strength of kDetailCells, kDetailAmplitude and
// kDetailHeightRange.
bool applyDetailNoise(xmlNode* planet)
{
    const std::pair<const char*, const char*> fields[] = {{"int8", "applyHeightDetailNosie"},
                                                          {"float", "heightDetailNoiseFrequency"},
                                                          {"float", "heightDetailNoiseAmplitude"},
                                                          {"float", "noiseHeightRange"}};
    const float values[] = {1.0f, kDetailCells, kDetailAmplitude, kDetailHeightRange};
    for (size_t i = 0; i < std::size(fields); ++i) {
        xmlNode* field = namedChild(planet, fields[i].first, fields[i].second);
        if (!field)
            return false;
        char text[32];
        snprintf(text, sizeof text, "%g", double(values[i]));
        setText(field, text);
    }
    return true;
}

// The colour maps below the clips' deepest level: the demo's colour maker, which
// unpacks each chunk's own clip and fails where there is none, becomes the clip-unpack
// extrapolator on the same store, which makes a chunk without a clip from its nearest
// ancestor's (the chunk's part of it scaled up into a render texture), so that the
// tree splits on below the clips near the camera, the heights of those chunks made by
// the height maker from their ancestor's with its detail noise added.
bool extrapolateColours(xmlNode* root)
{
    std::vector<xmlNode*> makers;
    collect(root, "object", "className", "HV::CClipUnpackMakerAsset", makers);
    xmlNode* link = makers.size() == 1 ? firstElement(makers[0], "object-reference") : nullptr;
    xmlNode* store = firstElement(link, "object");
    xmlNode* name = store ? firstElement(store, "symbol") : nullptr;
    if (!store || !name)
        return false;
    xmlNode* maker = makers[0];
    xmlSetProp(maker, BAD_CAST "clsid", BAD_CAST "d708447d-0079-11e1-b250-90fba6984601");
    xmlSetProp(maker, BAD_CAST "version", BAD_CAST "1");
    xmlSetProp(maker, BAD_CAST "className", BAD_CAST "HV::CGPUClipUnpackExtrapolatorMakerAsset");
    xmlSetProp(store, BAD_CAST "name", BAD_CAST "clipStore");
    // Everything after the store link goes: the extrapolator's own fields follow it.
    while (link->next) {
        xmlNode* dropped = link->next;
        xmlUnlinkNode(dropped);
        xmlFreeNode(dropped);
    }
    xmlChar* mapName = xmlNodeGetContent(name);
    const std::pair<const char*, const char*> fields[] = {{"symbol", "name"},
                                                          {"symbol", "category"},
                                                          {"uint32", "dataType"},
                                                          {"uuid", "clsid"},
                                                          {"uuid", "destinationFormatType"},
                                                          {"float", "noiseAmplitude"},
                                                          {"float", "noiseFrequency"}};
    const char* values[] = {reinterpret_cast<const char*>(mapName),
                            "HV::ChunkMaps",
                            "0",
                            "bb415840-3f35-11db-9069-00ff90b54e33",
                            "0e051bef-c694-11d8-808f-000102ac7283",
                            "0",
                            "0"};
    for (size_t i = 0; i < std::size(fields); ++i)
        xmlSetProp(xmlNewChild(maker, nullptr, BAD_CAST fields[i].first, BAD_CAST values[i]), BAD_CAST "name",
                   BAD_CAST fields[i].second);
    xmlFree(mapName);
    // No noise textures: the colours are only scaled up.
    for (int i = 0; i < 2; ++i) {
        xmlNode* empty = xmlNewChild(maker, nullptr, BAD_CAST "object-reference", nullptr);
        xmlSetProp(xmlNewChild(empty, nullptr, BAD_CAST "uint8", BAD_CAST "0"), BAD_CAST "name", BAD_CAST "kind");
    }
    return true;
}

} // namespace

bool writeWorldScene(const std::string& demoScene, const std::string& worldScene, std::string* problem)
{
    Document document(xmlReadFile(demoScene.c_str(), nullptr, XML_PARSE_NONET), &xmlFreeDoc);
    xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    if (!root) {
        *problem = "the scene " + demoScene + " could not be read";
        return false;
    }
    std::vector<xmlNode*> fractal, makers, normals, stores;
    collect(root, "int8", "name", "fractalheight", fractal);
    collect(root, "object", "className", "HV::CGPUHeightModifierMakerAsset", makers);
    collect(root, "object", "className", "HV::CNormalMapMakerAsset", normals);
    collect(root, "object", "className", "HV::CClipStore", stores);
    // The maker's first link is its clip store, which the demo leaves empty (kind 0).
    xmlNode* link = makers.size() == 1 ? firstElement(makers[0], "object-reference") : nullptr;
    xmlNode* kind = firstElement(link, "uint8");
    if (fractal.size() != 1 || !kind || firstElement(link, "object") || stores.empty() || normals.size() != 1 ||
        !isElement(makers[0]->parent ? makers[0]->parent->parent : nullptr, "makers")) {
        *problem = "the scene " + demoScene + " holds no planet with fractal heights and a height maker";
        return false;
    }
    // The colour clips' store under the world's names; the height clips' store a copy
    // of it under the height clips' name and name format, held in place by the maker.
    xmlNode* colours = stores[0];
    xmlNode* store = xmlCopyNode(colours, 1);
    if (!setNameFormat(colours, kColourClipFormat) || !setNameFormat(store, kHeightClipFormat) ||
        !firstElement(store, "symbol")) {
        xmlFreeNode(store);
        *problem = "the scene " + demoScene + " holds a clip store of an unknown form";
        return false;
    }
    setText(fractal[0], "0");
    setText(firstElement(store, "symbol"), "HV::HeightMap");
    xmlSetProp(store, BAD_CAST "name", BAD_CAST "clipStore");
    unsigned long stream = highestStream(root);
    xmlSetProp(store, BAD_CAST "streamId", BAD_CAST std::to_string(++stream).c_str());
    setText(kind, "1");
    xmlAddChild(link, store);
    if (!addCloudMakers(makers[0]->parent->parent, colours, normals[0], &stream)) {
        *problem = "the scene " + demoScene + " holds a clip store or normal-map maker of an unknown form";
        return false;
    }
    xmlNode* planet = fractal[0]->parent;
    if (!applyDetailNoise(planet) || !addNoiseTables(root, makers[0], worldScene, &stream) ||
        !extrapolateColours(root) || !listClipStores(root, planet)) {
        *problem = "the scene " + demoScene + " holds a planet, height maker or colour maker of an unknown form";
        return false;
    }
    if (xmlSaveFile(worldScene.c_str(), document.get()) < 0) {
        *problem = "the scene " + worldScene + " could not be written";
        return false;
    }
    return true;
}

} // namespace World
