#include "world/WorldScene.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "world/WorldClips.h"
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

} // namespace

bool writeWorldScene(const std::string& demoScene, const std::string& worldScene, std::string* problem)
{
    Document document(xmlReadFile(demoScene.c_str(), nullptr, XML_PARSE_NONET), &xmlFreeDoc);
    xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    if (!root) {
        *problem = "the scene " + demoScene + " could not be read";
        return false;
    }
    std::vector<xmlNode*> fractal, makers, stores;
    collect(root, "int8", "name", "fractalheight", fractal);
    collect(root, "object", "className", "HV::CGPUHeightModifierMakerAsset", makers);
    collect(root, "object", "className", "HV::CClipStore", stores);
    // The maker's first link is its clip store, which the demo leaves empty (kind 0).
    xmlNode* link = makers.size() == 1 ? firstElement(makers[0], "object-reference") : nullptr;
    xmlNode* kind = firstElement(link, "uint8");
    if (fractal.size() != 1 || !kind || firstElement(link, "object") || stores.empty()) {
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
    xmlSetProp(store, BAD_CAST "streamId", BAD_CAST std::to_string(highestStream(root) + 1).c_str());
    setText(kind, "1");
    xmlAddChild(link, store);
    if (xmlSaveFile(worldScene.c_str(), document.get()) < 0) {
        *problem = "the scene " + worldScene + " could not be written";
        return false;
    }
    return true;
}

} // namespace World
