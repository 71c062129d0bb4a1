/*
 * Builds small node trees in a fixture scene, attaches widgets to them and checks the outcome
 * through what a frame draws, where nodes end up, how text breaks into lines and what a scene dump
 * says. Most checks change a property and then run a whole frame, so they cover layout and drawing
 * together and not just a setter. Expected numbers rest on rects centred on their node, y pointing
 * up, and a built-in estimate of text widths. The text measurer is static state shared by all text
 * widgets, so a test that plugs one in must set it back to null before it ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/motion/AnimationPlayer.h"
#include "host/runtime/HostWidgets.h"
#include "host/scene/ClipRect.h"
#include "host/scene/GroupOpacity.h"
#include "host/scene/SceneDump.h"
#include "host/widgets/ButtonWidget.h"
#include "host/widgets/HorizontalScrollView.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "host/widgets/ToggleWidget.h"
#include "host/widgets/VerticalList.h"
#include "host/widgets/VerticalScrollView.h"
#include "tests/support/HostFixture.h"

namespace host {
namespace {

using Strings = std::vector<std::string>;

class WidgetTest : public testing_support::HostFixture {
  protected:
    // A null parent makes the node a root of the fixture's scene. The position is the offset from
    // the parent's centre as the tests here use it, so a 40 x 20 box spans -20..20 by -10..10 in
    // its own space.
    Node* Box(Node* parent, const char* name, Vec2 size, Vec2 at = {}) {
        Node* n = parent ? parent->CreateChild(name) : Scene().CreateRoot(name);
        n->SetSizeDelta(size);
        n->SetAnchoredPosition(at);
        return n;
    }
    DrawList Draw() {
        FrameInput in;
        // 1/64 is exact in binary, so the frame time carries no rounding error.
        in.deltaTime = 1.0f / 64;
        return Host().Frame(in);
    }
    // Keeps only the text of each line, so that expected lines can be written as plain strings.
    static Strings TextsOf(const std::vector<TextLine>& lines) {
        Strings out;
        for (const TextLine& l : lines) out.push_back(l.text);
        return out;
    }
};

TEST_F(WidgetTest, GroupOpacityAlphaMultipliesIntoEverythingDrawnBelowIt) {
    Node* screen = Box(nullptr, "Screen", {200, 200});
    screen->AddComponent<GroupOpacity>().SetAlpha(0.5f);
    Node* panel = Box(screen, "Panel", {100, 100});
    auto& inner = panel->AddComponent<GroupOpacity>();
    inner.SetAlpha(0.5f);
    panel->AddComponent<ImageWidget>().SetColor({1, 0, 0, 0.8f});
    Box(panel, "Label", {100, 40})->AddComponent<TextWidget>().SetText("Hi");
    // A root beside the faded tree, to show that the groups reach only what lies below them.
    Box(nullptr, "Outside", {10, 10})->AddComponent<ImageWidget>();

    DrawList list = Draw();
    ASSERT_EQ(list.items.size(), 3u);
    // The image's own alpha times both groups: 0.8 x 0.5 x 0.5 = 0.2. The group on the image's own
    // node counts as well as the one above it, and only alpha is scaled, so red stays 1.
    EXPECT_FLOAT_EQ(list.items[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(list.items[0].color.r, 1);
    EXPECT_EQ(list.items[1].kind, DrawItem::Kind::Text);
    // The text's colour is left at its default, so its alpha is the two groups alone: 0.5 x 0.5.
    EXPECT_FLOAT_EQ(list.items[1].color.a, 0.25f);
    EXPECT_FLOAT_EQ(list.items[2].color.a, 1);

    inner.SetEnabled(false);  // a disabled group fades nothing
    // With the inner group off only the screen's is left: 0.8 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(Draw().items[0].color.a, 0.4f);
}

TEST_F(WidgetTest, ImageDrawsItsRectWithItsSpriteAndFill) {
    Node* n = Box(nullptr, "Icon", {40, 20}, {30, -20});
    auto& image = n->AddComponent<ImageWidget>();
    image.fillAmount = 0.3f;

    // The checked at() throws on an empty list, which fails the test instead of reading past the
    // end.
    DrawItem item = Draw().items.at(0);
    EXPECT_EQ(item.sprite, nullptr);
    // The item's rect is in the node's own space, so the node's position does not show in it.
    EXPECT_EQ(item.rect.min, Vec2(-20, -10));
    EXPECT_EQ(item.rect.max, Vec2(20, 10));
    // The position comes in through the transform: the corner (20, 10) moved by (30, -20) is (50,
    // -10).
    EXPECT_EQ(item.transform.Apply({20, 10}), Vec2(50, -10));
    EXPECT_FLOAT_EQ(item.fillAmount, 1);  // fill counts only when filled

    image.filled = true;
    EXPECT_FLOAT_EQ(Draw().items.at(0).fillAmount, 0.3f);
    // The field itself accepts a value above 1; it is the drawn amount that is held to 1.
    image.fillAmount = 1.5f;
    EXPECT_FLOAT_EQ(Draw().items.at(0).fillAmount, 1);

    image.SetSprite(std::make_shared<ImageAsset>(AssetKind::Sprite, "Image/Dot",
                                                 std::make_shared<Image>(12, 8)));
    // Takes the node's size from the sprite's 12 x 8 image, replacing the 40 x 20 it was made
    // with.
    image.SetNativeSize();
    EXPECT_EQ(n->RectSize(), Vec2(12, 8));
    const ImageAsset* drawn = Draw().items.at(0).sprite;
    ASSERT_NE(drawn, nullptr);
    // The name is the last part of the asset's path, without "Image/".
    EXPECT_EQ(drawn->Name(), "Dot");
}

// Each case creates a component by its registered name from JSON fields and then inspects the real
// object. Casts to a reference throw if the registry made another type, while the pointer casts
// yield null and fail the check. The numbers compared with == are exact in binary, such as 0.5 and
// 0.25.
TEST_F(WidgetTest, TemplateFieldsReachEveryRegisteredType) {
    struct Case {
        const char* type;
        const char* fields;
        std::function<bool(Component&)> check;
    };
    const Case cases[] = {
        {"ImageWidget",
         R"({"color": "#FF000080", "raycastTarget": false, "filled": true, "fillAmount": 0.5})",
         [](Component& c) {
             // Red FF reads as exactly 1.
             auto& w = dynamic_cast<ImageWidget&>(c);
             return !w.raycastTarget && w.filled && w.fillAmount == 0.5f && w.GetColor().r == 1;
         }},
        {"TextWidget",
         R"({"text": "Go", "fontSize": 30, "alignment": "LowerRight", "lineSpacing": 2,
             "wrap": false, "raycastTarget": true, "color": [0, 1, 0, 1]})",
         [](Component& c) {
             // The colour is given here as an array of four numbers, the other form beside the "#"
             // string.
             auto& w = dynamic_cast<TextWidget&>(c);
             return w.Text() == "Go" && w.FontSize() == 30 &&
                    w.alignment == TextAlignment::LowerRight && w.lineSpacing == 2 && !w.wrap &&
                    w.raycastTarget && w.GetColor().g == 1;
         }},
        {"ButtonWidget", R"({"interactable": false, "pressedColor": "#101010"})",
         [](Component& c) {
             auto& w = dynamic_cast<ButtonWidget&>(c);
             // Hex 10 is 16 of 255, about 0.063, hence the bound of 0.1.
             return !w.interactable && w.pressedColor.r < 0.1f;
         }},
        {"ToggleWidget", R"({"isOn": true, "interactable": false})",
         [](Component& c) {
             auto& w = dynamic_cast<ToggleWidget&>(c);
             return w.IsOn() && !w.interactable;
         }},
        {"GroupOpacity", R"({"alpha": 0.25, "blocksRaycasts": false})",
         [](Component& c) {
             auto& g = dynamic_cast<GroupOpacity&>(c);
             return g.Alpha() == 0.25f && !g.blocksRaycasts;
         }},
        {"HorizontalScrollView", R"({})",
         [](Component& c) {
             auto* v = dynamic_cast<HorizontalScrollView*>(&c);
             return v && v->Axis() == ScrollAxis::Horizontal;
         }},
        {"VerticalScrollView", R"({})",
         [](Component& c) {
             auto* v = dynamic_cast<VerticalScrollView*>(&c);
             return v && v->Axis() == ScrollAxis::Vertical;
         }},
        {"ClipRect", R"({})", [](Component& c) { return dynamic_cast<ClipRect*>(&c) != nullptr; }},
        {"LayoutSize", R"({"preferredWidth": 7, "preferredHeight": 9})",
         [](Component& c) {
             auto& e = dynamic_cast<LayoutSize&>(c);
             return e.preferredWidth == 7 && e.preferredHeight == 9;
         }},
        {"VerticalList",
         R"({"spacing": 4, "paddingLeft": 1, "paddingRight": 2, "paddingTop": 3,
             "paddingBottom": 5, "stretchWidth": false})",
         [](Component& c) {
             auto& l = dynamic_cast<VerticalList&>(c);
             return l.spacing == 4 && l.paddingLeft == 1 && l.paddingRight == 2 &&
                    l.paddingTop == 3 && l.paddingBottom == 5 && !l.stretchWidth;
         }},
        {"AnimationPlayer", R"({"playOnEnable": ""})",
         [](Component& c) { return dynamic_cast<AnimationPlayer*>(&c) != nullptr; }},
    };
    ComponentRegistry registry;
    RegisterHostWidgets(registry);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto fields = Json::Parse(c.fields);
        // Guards the dereference below; a failed ASSERT leaves the whole test, so later cases are
        // not run.
        ASSERT_TRUE(fields);
        FieldReader reader(*fields, "Test.json", "N", c.type);
        Component* made = registry.Add(c.type, *Scene().CreateRoot(c.type), reader);
        ASSERT_NE(made, nullptr);
        // A field that could not be read is reported through the reader, not by a null component,
        // so both are checked.
        EXPECT_FALSE(reader.Failed()) << reader.Error();
        EXPECT_TRUE(c.check(*made));
    }
}

// Creation has two stages: Add reads the asset's name from the fields, and CompleteCreation does
// the loading. A missing asset is therefore reported at the second stage, while the reader sees no
// error.
TEST_F(WidgetTest, SpritesAndFontsNamedInTemplatesLoadWhenCreated) {
    ComponentRegistry registry;
    RegisterHostWidgets(registry);
    const auto add = [&](const char* type, const char* fields) {
        Node* n = Scene().CreateRoot(type);
        // The parse result is dereferenced unchecked, so the fields passed in must be valid JSON.
        const Json doc = *Json::Parse(fields);
        FieldReader reader(doc, "Test.json", type, type);
        Component* c = registry.Add(type, *n, reader);
        EXPECT_FALSE(reader.Failed()) << reader.Error();
        return std::make_pair(n, c);
    };
    auto [iconNode, icon] = add("ImageWidget", R"({"sprite": "color_1_0"})");
    auto& image = dynamic_cast<ImageWidget&>(*icon);
    // Still null: only the name has been read so far.
    EXPECT_EQ(image.Sprite(), nullptr);
    Scene().CompleteCreation(*iconNode);
    ASSERT_NE(image.Sprite(), nullptr);
    EXPECT_EQ(image.Sprite()->Name(), "color_1_0");
    EXPECT_EQ(image.Sprite()->NativeSize(), Vec2(160, 160));

    // Empty beforehand, so the two messages counted below can come only from the two missing
    // assets, in the order they were completed.
    EXPECT_TRUE(Messages(2).empty());
    Scene().CompleteCreation(*add("ImageWidget", R"({"sprite": "NoSuchSprite"})").first);
    Scene().CompleteCreation(*add("TextWidget", R"({"font": "NoSuchFont"})").first);
    const Strings errors = Messages(2);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"NoSuchSprite\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"NoSuchFont\""), std::string::npos) << errors[1];
}

// The estimate at size 10: Latin 5.5 units, a space 3, CJK 10.
TEST_F(WidgetTest, TextBreaksAtNewlinesAndWrapsToTheWidth) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        Strings lines;
    };
    // At width 60, "aaaa bbbb" takes 8 x 5.5 + 3 = 47, and " cccc" would bring it to 72, so it
    // wraps. Ten letters of the long word take 55 and eleven 60.5, so it breaks after ten. At
    // width 35 three CJK characters take 30 and a fourth would make 40.
    const Case cases[] = {
        {"aaaa bbbb cccc", 60, true, {"aaaa bbbb", "cccc"}},
        {"aaaa bbbb cccc", 60, false, {"aaaa bbbb cccc"}},
        {"aaaa    bbbb", 30, true, {"aaaa", "bbbb"}},          // spaces at a wrap vanish
        {"ab\ncd\n", 100, true, {"ab", "cd", ""}},             // each newline starts a line
        {"aaaaaaaaaaaaaa", 60, true, {"aaaaaaaaaa", "aaaa"}},  // a long word breaks inside
        {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C\xE4\xBD\xA0\xE5\xA5\xBD",
         35,
         true,
         {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96", "\xE7\x95\x8C\xE4\xBD\xA0\xE5\xA5\xBD"}},
        // A full-width comma never begins a line: it takes the character before along.
        {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xEF\xBC\x8C\xE7\x95\x8C",
         35,
         true,
         {"\xE4\xBD\xA0\xE5\xA5\xBD", "\xE4\xB8\x96\xEF\xBC\x8C\xE7\x95\x8C"}},
        {"", 100, true, {}},
    };
    // One widget serves all cases, so each also checks that a new width, wrap flag and text
    // replace the previous layout.
    Node* n = Box(nullptr, "Label", {100, 100});
    auto& text = n->AddComponent<TextWidget>();
    text.SetFontSize(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        n->SetSizeDelta({c.width, 100});
        text.wrap = c.wrap;
        text.SetText(c.text);
        EXPECT_EQ(TextsOf(text.Lines()), c.lines);
        // At size 10 a line is 12 high with the default spacing. Empty text has no lines and so a
        // height of 0, unlike text ending in a newline, which gains an empty line.
        EXPECT_FLOAT_EQ(text.PreferredHeight(), 12.0f * static_cast<float>(c.lines.size()));
    }
    text.SetText("a\nb\nc");
    text.lineSpacing = 1.5f;  // the first line's height, then 18 per further line
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 12 + 2 * 18);
}

TEST_F(WidgetTest, WhatIsDrawnBelowAClipRectCarriesItIntersectedWithTheClipsAbove) {
    Node* outer = Box(nullptr, "Outer", {200, 100});
    outer->AddComponent<ClipRect>();
    // Spans x 30..130 and y -150..150, so it sticks out of the outer clip to the right, above and
    // below.
    Node* inner = Box(outer, "Inner", {100, 300}, {80, 0});
    auto& innerClip = inner->AddComponent<ClipRect>();
    Box(inner, "Deep", {10, 10})->AddComponent<ImageWidget>();
    Box(outer, "Shallow", {10, 10})->AddComponent<ImageWidget>();
    Box(nullptr, "Free", {10, 10})->AddComponent<ImageWidget>();
    const auto expectClip = [](const DrawItem& item, Rect want) {
        // An ASSERT in a lambda leaves only the lambda; the test itself goes on with the next
        // item.
        ASSERT_TRUE(item.clipped);
        EXPECT_EQ(item.clip.min, want.min);
        EXPECT_EQ(item.clip.max, want.max);
    };

    DrawList list = Draw();
    ASSERT_EQ(list.items.size(), 3u);
    // Drawing goes depth first in child order, so Deep, under the first child, comes before
    // Shallow. The overlap takes its left edge from the inner clip and the other three from the
    // outer.
    expectClip(list.items[0], {{30, -50}, {100, 50}});  // the inner clip inside the outer
    expectClip(list.items[1], {{-100, -50}, {100, 50}});
    EXPECT_FALSE(list.items[2].clipped);

    // A disabled clip drops out of the intersection, and Deep is left with the outer rect alone.
    innerClip.SetEnabled(false);
    list = Draw();
    ASSERT_EQ(list.items.size(), 3u);
    expectClip(list.items[0], {{-100, -50}, {100, 50}});
}

TEST_F(WidgetTest, TextLinesArePlacedByAlignment) {
    struct Case {
        TextAlignment alignment;
        float left, top;  // of the first line "ab" (11 wide) of two, in a 100 x 100 rect
    };
    // The two lines are 24 high together. Centred, the block's top is at 12 and "ab" starts at -11
    // / 2 = -5.5. At the lower right "ab" starts at 50 - 11 = 39 and the block's top is at -50 +
    // 24 = -26.
    const Case cases[] = {
        {TextAlignment::UpperLeft, -50, 50},
        {TextAlignment::MiddleCenter, -5.5f, 12},
        {TextAlignment::LowerRight, 39, -26},
    };
    Node* n = Box(nullptr, "Label", {100, 100}, {10, 0});
    auto& text = n->AddComponent<TextWidget>();
    text.SetFontSize(10);
    text.SetText("ab\ncd");
    // The font does not change the estimated width, which stays 11 below; the drawn item carries
    // the font's file path, not its asset name.
    text.SetFont(std::make_shared<FontAsset>("Font/Title", "Sans", "/fonts/sans.ttf"));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        text.alignment = c.alignment;
        const DrawList list = Draw();
        ASSERT_EQ(list.items.size(), 2u);
        const DrawItem& first = list.items[0];
        EXPECT_EQ(first.text, "ab");
        EXPECT_FLOAT_EQ(first.rect.min.x, c.left);
        EXPECT_FLOAT_EQ(first.rect.max.y, c.top);
        EXPECT_FLOAT_EQ(first.rect.max.x - first.rect.min.x, 11);
        EXPECT_FLOAT_EQ(list.items[1].rect.max.y, c.top - 12);
        // The node's offset of 10 is in the transform, which is why the expected edges above
        // ignore it.
        EXPECT_EQ(first.transform.Apply({0, 0}), Vec2(10, 0));
        EXPECT_EQ(first.font, "/fonts/sans.ttf");
        EXPECT_FLOAT_EQ(first.fontSize, 10);
    }
}

TEST_F(WidgetTest, APluggedInMeasurerDecidesTheWidths) {
    struct Wide : TextMeasurer {
        // Every byte counts 40 whatever the font and size: "ab" takes 80 and fits in 100, while
        // "ab cd" would take 200.
        float Advance(const FontAsset*, float, const std::string& s) const override {
            return 40.0f * static_cast<float>(s.size());
        }
        float LineHeight(const FontAsset*, float) const override { return 50; }
    };
    TextWidget::SetTextMeasurer(std::make_shared<Wide>());
    auto& text = Box(nullptr, "Label", {100, 100})->AddComponent<TextWidget>();
    text.SetText("ab cd");
    const Strings lines = TextsOf(text.Lines());
    const float height = text.PreferredHeight();
    // Null brings the built-in estimate back. The lines and height are taken before this, since
    // asking afterwards lays the text out by the estimate again.
    TextWidget::SetTextMeasurer(nullptr);
    EXPECT_EQ(lines, (Strings{"ab", "cd"}));
    EXPECT_FLOAT_EQ(height, 100);
    EXPECT_EQ(TextsOf(text.Lines()), Strings{"ab cd"});  // the estimate is back
}

// Drawn text must follow each thing its layout depends on, including two the widget is not told of
// directly: its node's width and the shared measurer. The steps build on one another, so their
// order matters.
TEST_F(WidgetTest, DrawnLinesFollowTheirTextSizeWidthAndMeasurer) {
    struct Double : TextMeasurer {
        float Advance(const FontAsset* font, float size, const std::string& s) const override {
            // The qualified call reaches the built-in estimate, which this doubles.
            return 2 * TextMeasurer::Advance(font, size, s);
        }
    };
    Node* n = Box(nullptr, "Label", {100, 100});
    auto& text = n->AddComponent<TextWidget>();
    text.SetFontSize(10);
    text.SetText("ab cd");
    struct Step {
        const char* what;
        std::function<void()> change;
        Strings drawn;
    };
    // "ab cd ef" takes 39 at size 10, which fits 100 but not 20, where even "ab cd" needs 25. At
    // size 5 it takes 19.5 and fits again; doubled it is back at 39 and splits into three.
    const Step steps[] = {
        {"as made", [] {}, {"ab cd"}},
        {"new text", [&] { text.SetText("ab cd ef"); }, {"ab cd ef"}},
        {"narrower",
         [&] {
             n->SetSizeDelta({20, 100});
         },
         {"ab", "cd", "ef"}},
        {"smaller", [&] { text.SetFontSize(5); }, {"ab cd ef"}},
        {"measurer",
         [] { TextWidget::SetTextMeasurer(std::make_shared<Double>()); },
         {"ab", "cd", "ef"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        Strings drawn;
        // The loop keeps the temporary draw list alive until it ends; the texts are copied out for
        // use after that.
        for (const DrawItem& item : Draw().items) drawn.emplace_back(item.text);
        EXPECT_EQ(drawn, step.drawn);
    }
    TextWidget::SetTextMeasurer(nullptr);
}

// A text fitted before it is first shown is laid out once, for the fitting and the draw; once
// drawn, measuring it for another width leaves the lines the frame's items point at.
TEST_F(WidgetTest, TextFittedBeforeItsFirstDrawIsLaidOutOnce) {
    struct Counting : TextMeasurer {
        float Advance(const FontAsset* font, float size, const std::string& s) const override {
            ++calls;
            return TextMeasurer::Advance(font, size, s);
        }
        // Mutable because Advance is const, yet has to count its calls.
        mutable int calls = 0;
    };
    // The test keeps its own pointer so that it can read the count after handing the measurer
    // over.
    const auto measurer = std::make_shared<Counting>();
    TextWidget::SetTextMeasurer(measurer);
    Node* n = Box(nullptr, "Label", {100, 100});
    auto& text = n->AddComponent<TextWidget>();
    text.SetFontSize(10);
    text.SetText("ab cd ef gh");
    // Asking for the height is what forces the first layout, before anything is drawn.
    EXPECT_GT(text.PreferredHeight(), 0);
    const int fitting = measurer->calls;
    const DrawList list = Draw();
    const int drawing = measurer->calls - fitting;
    // Narrowed after the draw, so the lines are measured anew for width 20 while the draw list is
    // still held.
    n->SetSizeDelta({20, 100});
    const Strings narrow = TextsOf(text.Lines());
    Strings drawn;
    // Read only after the second measuring: had that replaced the drawn lines, these items would
    // no longer give the text as it was drawn.
    for (const DrawItem& item : list.items) drawn.emplace_back(item.text);
    TextWidget::SetTextMeasurer(nullptr);
    EXPECT_GT(fitting, 0);
    EXPECT_EQ(drawing, 0) << "the first draw laid the fitted text out again";
    EXPECT_EQ(narrow, (Strings{"ab", "cd", "ef", "gh"}));
    EXPECT_EQ(drawn, Strings{"ab cd ef gh"});
}

TEST_F(WidgetTest, VerticalListStacksActiveChildrenByPreferredHeights) {
    Node* list = Box(nullptr, "List", {80, 200});
    auto& layout = list->AddComponent<VerticalList>();
    layout.spacing = 5;
    layout.paddingTop = 10;
    layout.paddingBottom = 4;
    // Leaves 80 - 10 - 10 = 60 for the children, from x -30 to 30.
    layout.paddingLeft = layout.paddingRight = 10;
    Node* a = Box(list, "A", {30, 99});
    // The preferred height wins over the node's own 99.
    a->AddComponent<LayoutSize>().preferredHeight = 40;
    Node* b = Box(list, "B", {100, 10});
    auto& text = b->AddComponent<TextWidget>();
    text.SetFontSize(10);
    text.SetText("aaaa bbbb cccc");  // one line at 100 wide, two at the list's 60
    // An inactive child takes neither height nor spacing; its 500 would push C far down.
    Box(list, "Hidden", {10, 500})->SetActive(false);
    Node* c = Box(list, "C", {30, 30});
    // A pivot at the bottom edge shows that a child is placed by its rect, not by its pivot.
    c->SetPivot({0.5f, 0});

    Step();
    struct Expect {
        Node* node;
        float top, bottom;
    };
    // The list's top is at 100. A starts below the padding at 90 and is 40 high; B starts 5 lower
    // at 45 and is 24 high for two text lines; C starts at 16 and keeps its own height of 30,
    // having no preferred one.
    for (const Expect& e : {Expect{a, 90, 50}, Expect{b, 45, 21}, Expect{c, 16, -14}}) {
        SCOPED_TRACE(e.node->Name());
        const Rect r = e.node->WorldRect();
        EXPECT_FLOAT_EQ(r.max.y, e.top);
        EXPECT_FLOAT_EQ(r.min.y, e.bottom);
        // All three are stretched to the inner width, though they were made 30, 100 and 30 wide.
        // B's height depends on this, as its text wraps only once it is 60 wide.
        EXPECT_FLOAT_EQ(r.min.x, -30);
        EXPECT_FLOAT_EQ(r.max.x, 30);
    }
    EXPECT_FLOAT_EQ(layout.ContentHeight(), 10 + 40 + 5 + 24 + 5 + 30 + 4);

    a->GetComponent<LayoutSize>()->preferredHeight = 20;  // the next frame follows
    Step();
    // A now ends at 90 - 20 = 70, and B follows 5 below.
    EXPECT_FLOAT_EQ(b->WorldRect().max.y, 65);
}

TEST_F(WidgetTest, SceneDumpsDescribeWidgets) {
    Node* n = Box(nullptr, "Card", {50, 50});
    n->AddComponent<GroupOpacity>().SetAlpha(0.5f);
    auto& image = n->AddComponent<ImageWidget>();
    image.SetSprite(std::make_shared<ImageAsset>(AssetKind::Sprite, "Image/Dot",
                                                 std::make_shared<Image>(2, 2)));
    image.SetColor({1, 0, 0, 1});
    n->AddComponent<TextWidget>().SetText("Score");
    n->AddComponent<ToggleWidget>().SetIsOn(true);

    // Components are listed in the order they were added, which the indexes below rely on.
    const Json components = DumpNode(*n).Get("components");
    ASSERT_EQ(components.Size(), 4u);
    EXPECT_EQ(components.At(0).Get("alpha"), Json(0.5));
    EXPECT_EQ(components.At(1).Get("sprite"), Json("Dot"));
    // Colours are written as hex with alpha last, a form the template fields also read.
    EXPECT_EQ(components.At(1).Get("color"), Json("#FF0000FF"));
    EXPECT_EQ(components.At(2).Get("text"), Json("Score"));
    EXPECT_EQ(components.At(3).Get("isOn"), Json(true));
}

}  // namespace
}  // namespace host
