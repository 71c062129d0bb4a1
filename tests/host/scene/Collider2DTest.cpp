/*
 * Places boxes on named layers under the scene root and asks Physics2D which one a point or a ray
 * meets. Box centres are given in scene units, so the expected edges follow from half of the size.
 * Layer, activity, reach and rotation decide whether a box counts.
 */
#include <gtest/gtest.h>

#include "host/scene/Collider2D.h"
#include "tests/support/HostFixture.h"

namespace {

class Collider2DTest : public testing_support::HostFixture {
  protected:
    host::Collider2D& Box(const char* name, host::Vec2 at, host::Vec2 size, const char* layer) {
        host::Node* n = Scene().CreateRoot(name);
        n->SetAnchoredPosition(at);
        n->SetSizeDelta(size);
        n->SetLayer(layer);
        return n->AddComponent<host::Collider2D>();
    }
};

TEST_F(Collider2DTest, PointQueriesGoByLayerAndActivity) {
    auto& cell = Box("Cell", {0, 0}, {100, 100}, "UI");
    Box("Wall", {0, 0}, {300, 300}, "Boundary");
    // The cell reaches 50 from its centre and the wall 150, so (40, -40) lies in both and only the
    // layer picks one, while (60, 0) lies in the wall alone.
    EXPECT_EQ(host::Physics2D::OverlapPoint(Scene(), {40, -40}, {"UI"}), &cell);
    EXPECT_EQ(host::Physics2D::OverlapPoint(Scene(), {60, 0}, {"UI"}), nullptr);
    EXPECT_EQ(host::Physics2D::OverlapPoint(Scene(), {60, 0}, {"Boundary"})->GetNode().Name(),
              "Wall");
    cell.GetNode().SetActive(false);
    EXPECT_EQ(host::Physics2D::OverlapPoint(Scene(), {40, -40}, {"UI"}), nullptr);
    // A zero direction is a point query.
    EXPECT_EQ(host::Physics2D::Raycast(Scene(), {0, 0}, {0, 0}, 10, {"Boundary"})
                  ->collider->GetNode()
                  .Name(),
              "Wall");
}

TEST_F(Collider2DTest, RaysHitTheNearestBoxWithinTheirReach) {
    Box("Near", {200, 0}, {20, 100}, "Boundary");
    Box("Far", {400, 0}, {20, 100}, "Boundary");
    const auto hit = host::Physics2D::Raycast(Scene(), {0, 0}, {1, 0}, 1000, {"Boundary"});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetNode().Name(), "Near");
    // The near edge is 200 - 20 / 2 = 190, which is also why a reach of 150 finds nothing.
    EXPECT_NEAR(hit->point.x, 190, 1e-3);
    EXPECT_FALSE(host::Physics2D::Raycast(Scene(), {0, 0}, {1, 0}, 150, {"Boundary"}));
    EXPECT_FALSE(host::Physics2D::Raycast(Scene(), {0, 0}, {0, 1}, 1000, {"Boundary"}));
}

TEST_F(Collider2DTest, TurnedBoxesTestInTheirOwnSpace) {
    auto& bar = Box("Bar", {0, 0}, {200, 20}, "UI");
    bar.GetNode().SetRotation(90);  // now tall and thin
    EXPECT_TRUE(bar.Contains({0, 90}));
    EXPECT_FALSE(bar.Contains({90, 0}));
}

}  // namespace
