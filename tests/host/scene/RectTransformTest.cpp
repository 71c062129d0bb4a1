/*
 * Checks how anchors, pivot, offset, rotation and scale turn into sizes and positions. The fixture
 * puts a fixed canvas at the scene root, and expected numbers are worked out from it by hand. Most
 * tests allow a small rounding error, but the last one wants placements passed from parent to
 * child to equal the node's own answers bit for bit.
 */
#include <gtest/gtest.h>

#include <utility>

#include "tests/support/HostFixture.h"

namespace {

class RectTransformTest : public testing_support::HostFixture {
  protected:
    void SetUp() override {
        HostFixture::SetUp();
        canvas = Scene().CreateRoot("UIRoot");
        // Centred on the origin, the canvas has its edges at x = -288 and 288 and y = -512 and
        // 512. Most expected numbers below rest on these.
        canvas->SetSizeDelta({576, 1024});
    }
    host::Node* canvas = nullptr;
};

void ExpectNear(host::Vec2 actual, host::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsPlaceAndStretchInsideTheParent) {
    struct Case {
        host::Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        host::Vec2 expectSize, expectWorld;
    };
    // The size is the parent's size times the anchor span, plus sizeDelta: stretched fully, 576 -
    // 40 = 536 and 1024 - 40 = 984. With anchors that coincide on an axis the span is zero and
    // sizeDelta alone counts. The world position is that of the pivot, so the bottom bar reports
    // (0, -512), not its centre.
    const Case cases[] = {
        // centred, fixed size
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {100, 50}, {10, 20}},
        // pinned to the top-left corner by its own top-left corner
        {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 50}, {100, 50}, {-288, 512}},
        // stretched over the whole canvas, 20 units in on each side
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {536, 984}, {0, 0}},
        // a bottom bar: full width, 100 high, standing on the bottom edge
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}, {576, 100}, {0, -512}},
    };
    for (const Case& c : cases) {
        host::Node* n = canvas->CreateChild("N");
        n->SetAnchors(c.anchorMin, c.anchorMax);
        n->SetPivot(c.pivot);
        n->SetAnchoredPosition(c.anchored);
        n->SetSizeDelta(c.sizeDelta);
        ExpectNear(n->RectSize(), c.expectSize);
        ExpectNear(n->WorldPosition(), c.expectWorld);
        n->Destroy();
    }
}

TEST_F(RectTransformTest, WorldPositionFollowsParentRotationAndScale) {
    host::Node* parent = canvas->CreateChild("P");
    parent->SetAnchoredPosition({100, 0});
    parent->SetRotation(90);
    parent->SetScale({2, 2});
    host::Node* child = parent->CreateChild("C");
    child->SetAnchoredPosition({10, 0});
    // The offset (10, 0) doubles to (20, 0), turns to (0, 20) and is added to the parent's (100,
    // 0).
    ExpectNear(child->WorldPosition(), {100, 20});  // turned up and doubled
    EXPECT_NEAR(child->WorldRotation(), 90, 1e-4f);
    ExpectNear(child->WorldScale(), {2, 2});

    child->SetWorldPosition({80, 0});
    ExpectNear(child->WorldPosition(), {80, 0});
    // The way back: (80, 0) lies (-20, 0) from the parent, which turned back by 90 degrees is (0,
    // 20), and halved (0, 10).
    ExpectNear(child->LocalPosition(), {0, 10});

    // Moving under another parent keeps the place on screen when asked to.
    child->SetParent(canvas, true);
    ExpectNear(child->WorldPosition(), {80, 0});
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionDifferByTheAnchorReference) {
    host::Node* n = canvas->CreateChild("N");
    n->SetAnchors({1, 1}, {1, 1});
    n->SetAnchoredPosition({-10, -10});
    // The anchor sits in the canvas corner at (288, 512), and local position counts from the
    // centre, so the offset of -10 gives 278 and 502. Setting local zero reverses the sum.
    ExpectNear(n->LocalPosition(), {278, 502});
    n->SetLocalPosition({0, 0});
    ExpectNear(n->AnchoredPosition(), {-288, -512});
}

TEST_F(RectTransformTest, WorldRectBoundsTheTurnedCorners) {
    host::Node* n = canvas->CreateChild("N");
    n->SetSizeDelta({100, 20});
    n->SetRotation(90);
    const host::Rect r = n->WorldRect();
    // A quarter turn swaps the half extents of 50 and 10, so the upright bounds are 20 wide and
    // 100 high.
    ExpectNear(r.min, {-10, -50});
    ExpectNear(r.max, {10, 50});
}

TEST_F(RectTransformTest, APlacementCarriedDownTheTreeIsTheNodesOwnToTheBit) {
    // Stretched, pivoted, turned and scaled at every level, so that any other order of the
    // arithmetic would show in the last bits.
    host::Node* panel = canvas->CreateChild("Panel");
    panel->SetAnchors({0.1f, 0.2f}, {0.9f, 0.7f});
    panel->SetPivot({0.3f, 0.8f});
    panel->SetAnchoredPosition({13.7f, -5.3f});
    panel->SetRotation(17.3f);
    panel->SetScale({0.9f, 1.1f});
    host::Node* row = panel->CreateChild("Row");
    row->SetAnchors({0, 0.5f}, {1, 0.5f});
    row->SetSizeDelta({-31.1f, 47.9f});
    // Negative zero compares equal to zero but keeps its sign bit, so it passes a test for an
    // unturned node.
    row->SetRotation(-0.0f);
    host::Node* cell = row->CreateChild("Cell");
    cell->SetPivot({0.1f, 0.9f});
    cell->SetAnchoredPosition({3.3f, 7.1f});
    cell->SetRotation(-123.4f);
    cell->SetScale({1.7f, 0.3f});

    // A placement is built from that of the parent, so the order must run from the root down; the
    // canvas has no parent and passes null.
    const host::Placement atCanvas = canvas->PlaceIn(nullptr);
    const host::Placement atPanel = panel->PlaceIn(&atCanvas);
    const host::Placement atRow = row->PlaceIn(&atPanel);
    const host::Placement atCell = cell->PlaceIn(&atRow);
    const std::pair<host::Node*, const host::Placement*> levels[] = {
        {canvas, &atCanvas}, {panel, &atPanel}, {row, &atRow}, {cell, &atCell}};
    for (const auto& [node, place] : levels) {
        SCOPED_TRACE(node->Name());
        EXPECT_EQ(place->size, node->RectSize());
        EXPECT_EQ(place->rect.min, node->LocalRect().min);
        EXPECT_EQ(place->rect.max, node->LocalRect().max);
        const host::Affine2 m = node->LocalToWorld();
        const float want[] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
        const float got[] = {place->world.a, place->world.b,  place->world.c,
                             place->world.d, place->world.tx, place->world.ty};
        // The comparison is exact on purpose. PlaceIn and LocalToWorld must do the same arithmetic
        // in the same order, so a change to one has to be carried into the other.
        for (int k = 0; k < 6; ++k) EXPECT_EQ(got[k], want[k]) << k;
    }
}

}  // namespace
