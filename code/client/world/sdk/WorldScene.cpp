#include "world/WorldScene.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>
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
    if (xmlSaveFile(worldScene.c_str(), document.get()) < 0) {
        *problem = "the scene " + worldScene + " could not be written";
        return false;
    }
    return true;
}

} // namespace World
