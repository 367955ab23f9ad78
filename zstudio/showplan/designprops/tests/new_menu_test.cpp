// Edit > New, with every plug-in's classes installed, names each class as a person
// reads it: no entry shows a class by the name its code gives it (a "C" before the
// name, "Impl" after it, a namespace, CamelCase words run together where a display
// name is known) or with trailing spaces.
#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include <set>

#include "PlanFixture.h"
#include "PlanWindowFixture.h"

namespace {

class NewMenu : public PlanTest::PlanWindowTest {
protected:
    NewMenu() : PlanWindowTest(PlanTest::writePlan, "plan.zml2") {}
};

TEST_F(NewMenu, NamesEachClassAsAPersonReadsIt)
{
    QMenu menu;
    std::set<QString> texts;
    const QRegularExpression internal("^C[A-Z][a-z]|Impl$|::|^(HLSL4|GLSL)ShaderProgram$|^UIShader$");
    for (QAction* action : mWindow.fillNewMenu(&menu)) {
        const QString text = action->text();
        texts.insert(text);
        ASSERT_TRUE(text.startsWith("Create ")) << text.toStdString();
        const QString name = text.mid(7);
        EXPECT_EQ(name, name.trimmed()) << text.toStdString();
        EXPECT_FALSE(internal.match(name).hasMatch()) << text.toStdString();
    }
    for (const char* shown : {"Create Null shader class", "Create Blended animation", "Create Time Connection",
                              "Create DX10 HLSL Shader program", "Create Sphere", "Create Change Attribute"})
        EXPECT_TRUE(texts.contains(shown)) << shown;
}

} // namespace
