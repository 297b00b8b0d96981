/*
 * Pins down what UIManager builds as the UI root: from the shipped template, across a scene load,
 * and from a broken template. The fixture looks in a temporary overlay before the shipped
 * resources. A test therefore swaps the template by writing a file there before its first
 * UIManager call.
 */
#include "UiTestSupport.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "support/CanvasSize.h"

namespace Quillfen::Test {
namespace {

using Engine::SceneObject;

class UIRootTest : public UiTest {};

TEST_F(UIRootTest, TheShippedRootHasACanvasWithTenLayerNodesAndATempCanvas) {
    SceneObject* canvas = UIManager::UICanvas();
    ASSERT_NE(canvas, nullptr);
    auto* c = canvas->GetComponent<Engine::Canvas>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->referenceSize, DesignCanvas().Size());
    EXPECT_EQ(canvas->ChildCount(), 10u);
    EXPECT_EQ(canvas->Parent(), UIManager::UIRoot());
    ASSERT_NE(UIManager::TempCanvas(), nullptr);
    EXPECT_NE(UIManager::TempCanvas()->GetComponent<Engine::Canvas>(), nullptr);
    EXPECT_EQ(UIManager::UICamera(), nullptr);
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "UIRoot")) << log.Dump();
}

TEST_F(UIRootTest, TheRootIsMadeOnceAndSurvivesASceneLoad) {
    Engine::Engine::Instance().RegisterScene("home", [] { SceneObject::Create("Main"); });
    // The root is fetched before the load, so comparing pointers afterwards shows that the load
    // neither replaced nor rebuilt it.
    SceneObject* root = UIManager::UIRoot();
    Engine::Engine::Instance().LoadScene("home");
    Frames(1);
    EXPECT_EQ(UIManager::UIRoot(), root);
}

TEST_F(UIRootTest, ABrokenRootTemplateIsLoggedAndABareRootTakesItsPlace) {
    WriteFile(overlay.Path() / "UIRoot.json", "{ not json");
    SceneObject* canvas = UIManager::UICanvas();
    ASSERT_NE(canvas, nullptr);
    // The fallback root has the same ten layer nodes as the shipped one.
    EXPECT_EQ(canvas->ChildCount(), 10u);
    EXPECT_NE(UIManager::TempCanvas(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "UIRoot template is broken")) << log.Dump();
}

} // namespace
} // namespace Quillfen::Test
