/*
 * Builds the small reference graph the tests run against and gives the strings expected for its
 * objects. The file path is kept beside the open database so that the same file can be opened
 * again.
 */
#include "GraphDatabase.h"

#include <gtest/gtest.h>

#include "LinkNode.h"
#include "zio/URI.h"
#include "zstore/DatabaseManager.h"

namespace ZToolMetaTest {

GraphDatabase GraphDatabase::make(const std::string& path)
{
    GraphDatabase graph;
    graph.path = path;
    EXPECT_EQ(ZStore::openDatabase(path.c_str(), ZStore::ReadWrite, nullptr, graph.database.put()), ZUtils::kSuccess);
    if (!graph.database)
        return graph;
    // There is no pointer for d because it gets no links. All four nodes are made before any
    // linking, since a link needs the target's oid; c linking back to a closes a cycle.
    ZUtils::Ptr<LinkNode> a, b, c;
    graph.a = addNode(graph.database.get(), "a", &a);
    graph.b = addNode(graph.database.get(), "b", &b);
    graph.c = addNode(graph.database.get(), "c", &c);
    graph.d = addNode(graph.database.get(), "d");
    if (!a || !b || !c)
        return graph;
    a->link(graph.b, 0x01);
    a->link(graph.c, 0x04);
    a->link(graph.d, 0x09);
    b->link(graph.c, 0x02);
    b->embed(graph.d, 0x04);
    c->link(graph.a, 0x01);
    // Flushed after the last link so the file holds the whole graph before a test reopens it.
    EXPECT_EQ(graph.database->flush(), ZUtils::kSuccess);
    return graph;
}

ZUtils::Result GraphDatabase::reopen(int32_t mode)
{
    // Drops this reference first, so the old database is not still held here while the file is
    // opened again.
    database = nullptr;
    return ZStore::openDatabase(path.c_str(), mode, nullptr, database.put());
}

std::string GraphDatabase::uri() const
{
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (!database || ZUtils::failed(database->getMediaObject(media.put())) || !media)
        return "";
    return media->uri();
}

std::string GraphDatabase::displayName() const
{
    return ZIO::URI(uri().c_str()).getPath();
}

std::string GraphDatabase::describe(uint32_t oid, const char* name) const
{
    return "oid: " + std::to_string(oid) + ", name: " + name + ", db: " + displayName();
}

} // namespace ZToolMetaTest
