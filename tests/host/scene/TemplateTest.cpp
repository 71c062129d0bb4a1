/*
 * Parses JSON templates, builds node trees from them under a live parent and checks the outcome
 * down to the exact error text. Field reading is tested first with a reader used on its own, then
 * whole templates go through a registry that maps type names to the same reading function, and
 * last come templates loaded from files. Test components append to one global list whenever a hook
 * runs, so the tests can tell what ran, in what order, and that nothing ran for a refused
 * template. Field values are copied inside the creation hook, which shows what was in place at
 * that moment rather than afterwards.
 */
#include "host/scene/Template.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/assets/ResourceLoader.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/SceneDump.h"
#include "tests/support/HostFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Shared by the whole file, because the components are created from a template and have no log
// passed to them. TemplateTest::SetUp empties it, so a test sees just its own hooks.
Strings hooks;  // every hook the test components received, in order

enum class Mode { Off, On };

// Serves as the thing a component reference points to. The id is part of the message, so "marker 7
// created" also proves that the field was read before the hook ran; otherwise it would say "marker
// 0 created".
class Marker : public host::Component {
  public:
    int id = 0;

  protected:
    void OnCreated() override { hooks.push_back("marker " + std::to_string(id) + " created"); }
};

// Has a field of every kind; OnCreated keeps what the fields held at that moment.
class Probe : public host::Component {
  public:
    // One struct, so that OnCreated can keep a snapshot with a single assignment. A field missing
    // from the JSON keeps the default given here.
    struct Fields {
        float speed = 0;
        int count = 0;
        bool flag = false;
        std::string label;
        host::Vec2 offset;
        host::Color tint;
        Mode mode = Mode::Off;
        host::Node* target = nullptr;
        Marker* marker = nullptr;
    };
    Fields fields;
    // Tests of hook timing must compare this copy, since `fields` would look right even if it were
    // filled in after the hook.
    Fields seen;           // in OnCreated
    std::string seenPath;  // the node's path in OnCreated

  protected:
    void OnCreated() override {
        seen = fields;
        seenPath = GetNode().Path();
        hooks.push_back(fields.label + " created");
    }
    void OnEnabled() override { hooks.push_back(fields.label + " enabled"); }
};

// Registered without a reading function, so it has no fields of its own and a "size" in its JSON
// is refused as unknown.
class Bare : public host::Component {};

// Runs to the end even when a value is wrong: nothing is returned or thrown here, the reader keeps
// the error. The order of the calls therefore decides which of several wrong values is reported,
// and speed comes before flag.
void ReadProbe(Probe& p, host::FieldReader& r) {
    r.Read("speed", p.fields.speed);
    r.Read("count", p.fields.count);
    r.Read("flag", p.fields.flag);
    r.Read("label", p.fields.label);
    r.Read("offset", p.fields.offset);
    r.Read("tint", p.fields.tint);
    // The names are listed in the error for an unknown value in this order, which is why the test
    // expects "off, on".
    r.ReadEnum("mode", p.fields.mode, {{"off", Mode::Off}, {"on", Mode::On}});
    // A path cannot be turned into a pointer here, as the reader knows the JSON but no tree. It is
    // noted in PendingRefs, and the pointer is set once the template's nodes exist.
    r.ReadNode("target", p.fields.target);
    r.ReadComponent("marker", p.fields.marker);
}

// A parse failure is reported with the text that caused it but does not stop the test: the caller
// goes on with a default Json value.
host::Json MustParse(const std::string& text) {
    std::string error;
    auto parsed = host::Json::Parse(text, &error);
    EXPECT_TRUE(parsed.has_value()) << error << "\n" << text;
    return parsed.value_or(host::Json());
}

TEST(FieldReaderTest, ReadsEveryKindAndLeavesAbsentFieldsAlone) {
    const host::Json json = MustParse(R"({"type": "Probe", "speed": 2.5, "count": -3, "flag": true,
        "label": "hi", "offset": [1, -2], "tint": "#FF800040", "mode": "on", "target": null})");
    // The file, node path and type name are given so that errors can say where the fault is, in
    // the form `file: node "A", Probe.speed: ...`.
    host::FieldReader reader(json, "Effect/E.json", "A", "Probe");
    Probe p;
    Marker before;
    p.fields.marker = &before;  // absent: must stay as it is
    ReadProbe(p, reader);
    // Has to follow the reads, because it reports the fields that no read has asked for. "type" is
    // let through although ReadProbe never reads it.
    reader.CheckAllRead();
    EXPECT_FALSE(reader.Failed()) << reader.Error();
    EXPECT_EQ(p.fields.speed, 2.5f);
    EXPECT_EQ(p.fields.count, -3);
    EXPECT_TRUE(p.fields.flag);
    EXPECT_EQ(p.fields.label, "hi");
    EXPECT_EQ(p.fields.offset, (host::Vec2{1, -2}));
    // The hex pairs are divided by 255: FF is 255 and gives 1, 80 is 128, 00 is 0, and the
    // optional fourth pair, 40, is an alpha of 64.
    EXPECT_EQ(p.fields.tint, (host::Color{1, 128 / 255.0f, 0, 64 / 255.0f}));
    EXPECT_EQ(p.fields.mode, Mode::On);
    EXPECT_EQ(p.fields.marker, &before);
    EXPECT_TRUE(reader.PendingRefs().empty());  // a null reference is no reference

    const host::Json rgba = MustParse(R"({"tint": [0.25, 0.5, 0.75, 1], "target": "A/B"})");
    // Reads into the same Probe with a new reader, so the pending reference counted below comes
    // from this JSON alone. The list form of a colour takes the numbers as they are, without
    // dividing by 255.
    host::FieldReader second(rgba, "Effect/E.json", "A", "Probe");
    ReadProbe(p, second);
    EXPECT_EQ(p.fields.tint, (host::Color{0.25f, 0.5f, 0.75f, 1}));
    ASSERT_EQ(second.PendingRefs().size(), 1u);
    EXPECT_EQ(second.PendingRefs()[0].path, "A/B");
}

// Written in another order than the reader asks for them, and read again: each is found.
TEST(FieldReaderTest, FieldsAreFoundInAnyOrder) {
    const host::Json json = MustParse(R"({"mode": "on", "label": "hi", "count": 4, "speed": 1.5})");
    host::FieldReader reader(json, "Effect/E.json", "A", "Probe");
    Probe p;
    ReadProbe(p, reader);
    // Starts at 0 so that 1.5 can only come from the second read of "speed", made after the reader
    // has already gone past every field.
    float again = 0;
    reader.Read("speed", again);
    reader.CheckAllRead();
    EXPECT_FALSE(reader.Failed()) << reader.Error();
    EXPECT_EQ(p.fields.mode, Mode::On);
    EXPECT_EQ(p.fields.label, "hi");
    EXPECT_EQ(p.fields.count, 4);
    EXPECT_EQ(p.fields.speed, 1.5f);
    EXPECT_EQ(again, 1.5f);
}

// Runs each faulty JSON through the same steps and compares the full message. The number
// 3000000000 is whole but above the largest 32-bit int, 2147483647, so it gets "out of range"
// rather than "must be a whole number". With several faults the first one found stays: in the case
// with speed, flag and zzz all bad, neither flag nor the unknown zzz replaces the speed error.
TEST(FieldReaderTest, WrongValuesNameFileNodeAndField) {
    struct Case {
        const char* fields;
        const char* error;  // after `file: node "Root/Title", `
    };
    const Case cases[] = {
        {R"({"speed": "1"})", "Probe.speed: must be a number"},
        {R"({"count": 1.5})", "Probe.count: must be a whole number"},
        {R"({"count": 3000000000})", "Probe.count: out of range"},
        {R"({"flag": 1})", "Probe.flag: must be true or false"},
        {R"({"label": 5})", "Probe.label: must be a string"},
        {R"({"offset": [1]})", "Probe.offset: must be [x, y]"},
        {R"({"tint": [1, 0, 0]})", R"(Probe.tint: must be [r, g, b, a] in 0..1 or "#RRGGBB[AA]")"},
        {R"({"tint": [2, 0, 0, 1]})",
         R"(Probe.tint: must be [r, g, b, a] in 0..1 or "#RRGGBB[AA]")"},
        {R"({"tint": "#12345G"})", R"(Probe.tint: must be [r, g, b, a] in 0..1 or "#RRGGBB[AA]")"},
        {R"({"mode": "up"})", R"(Probe.mode: "up" is not one of: off, on)"},
        {R"({"target": 3})", "Probe.target: must be a node path (a string) or null"},
        {R"({"marker": true})", "Probe.marker: must be a node path (a string) or null"},
        {R"({"speed": 1, "sped": 2})", "Probe.sped: unknown field"},
        {R"({"speed": "x", "flag": 1, "zzz": 0})", "Probe.speed: must be a number"},  // first only
        {R"({"zzz": 0, "label": "a", "speed": 1})", "Probe.zzz: unknown field"},
    };
    for (const Case& c : cases) {
        const host::Json json = MustParse(c.fields);
        // A new reader for each case, since a reader holds on to its first error.
        host::FieldReader reader(json, "Prefabs/UI/TestUI.json", "Root/Title", "Probe");
        Probe p;
        ReadProbe(p, reader);
        reader.CheckAllRead();
        EXPECT_EQ(reader.Error(),
                  std::string("Prefabs/UI/TestUI.json: node \"Root/Title\", ") + c.error)
            << c.fields;
    }
}

// Gives the tests a registry with the three component types and a parent node to build under. The
// parent's layer, "UI", is what nodes are expected to take when neither they nor a node above them
// in the template names one.
class TemplateTest : public testing_support::HostFixture {
  protected:
    void SetUp() override {
        HostFixture::SetUp();
        hooks.clear();
        // The string is what "type" in a template is matched against and what error messages show.
        // The same ReadProbe is used directly by the reader tests above.
        registry.Register<Probe>("Probe", ReadProbe);
        registry.Register<Marker>("Marker",
                                  [](Marker& m, host::FieldReader& r) { r.Read("id", m.id); });
        registry.Register<Bare>("Bare");
        parent = Scene().CreateRoot("Canvas");
        parent->SetLayer("UI");
        parent->SetSizeDelta({400, 300});
    }

    // The file name is just a label for log lines; nothing is read from disk. The result is null
    // when the template is refused, and the reason is then in the host's log.
    host::Node* Make(const host::Json& doc) {
        return host::InstantiateTemplate(doc, "Effect/Test.json", *parent, registry,
                                         Host().GetLog());
    }

    host::ComponentRegistry registry;
    host::Node* parent = nullptr;
};

// Paths in the messages start below the template's root: the root itself is "" and a B inside A is
// "A/B". References are looked up from the root too, even for a component on A, so its target
// "A/C" means a C inside A. A node's own values are checked before its components: with an unknown
// type written first and a bad pivot last, the pivot is named.
TEST_F(TemplateTest, FaultyTemplatesAreRefusedWholeWithOneLine) {
    struct Case {
        const char* doc;
        const char* error;  // after "Effect/Test.json: "
    };
    // Each has good components before the fault, whose hooks must not run either.
    const Case cases[] = {
        {R"({"name": "R", "components": [{"type": "Marker"}, {"type": "Nope"}]})",
         R"(node "", components[1].type: unknown component type "Nope")"},
        {R"({"name": "R", "components": [{"type": "Probe"}],
             "children": [{"name": "A", "components": [{"type": "Probe", "speed": "fast"}]}]})",
         R"(node "A", Probe.speed: must be a number)"},
        {R"({"name": "R", "components": [{"type": "Probe"}],
             "children": [{"name": "A", "components": [{"type": "Marker", "idd": 2}]}]})",
         R"(node "A", Marker.idd: unknown field)"},
        {R"({"name": "R", "components": [{"type": "Bare", "size": 2}]})",
         R"(node "", Bare.size: unknown field)"},
        {R"({"name": "R", "components": [{"type": "Probe", "enabled": "no"}]})",
         R"(node "", Probe.enabled: must be true or false)"},
        {R"({"name": "R", "children": [{"name": "A", "children": [{"name": "B"}],
             "components": [{"type": "Probe", "target": "A/C"}]}]})",
         R"(node "A", Probe.target: no node "A/C" in this template)"},
        {R"({"name": "R", "children": [{"name": "A"}],
             "components": [{"type": "Marker"}, {"type": "Probe", "marker": "A"}]})",
         R"(node "", Probe.marker: node "A" has no Marker)"},
        {R"({"name": "R", "children": [{"name": "A"}, {"name": "A"}],
             "components": [{"type": "Probe", "target": "A"}]})",
         R"(node "", Probe.target: more than one node is at "A")"},
        {R"({"name": "R", "components": [{"type": "Probe"}], "children": {"name": "A"}})",
         R"(node "", children: must be a list)"},
        {R"({"name": "R", "components": {"type": "Probe"}})",
         R"(node "", components: must be a list)"},
        {R"({"name": "R", "components": [{"kind": "Probe"}]})",
         R"(node "", components[0].type: must be a component type name)"},
        {R"({"name": "R", "children": [{"name": "A", "colour": [1, 1]}]})",
         R"(node "A", colour: unknown field)"},
        {R"({"name": "R", "children": [{"name": "A", "children": [{"name": "B", "pivot": [1]}]}]})",
         R"(node "A/B", pivot: must be [x, y])"},
        {R"({"name": "R", "children": [{"name": "A", "active": 0}]})",
         R"(node "A", active: must be true or false)"},
        {R"({"name": "R", "layer": ""})", R"(node "", layer: must be a non-empty string)"},
        {R"({"name": "R", "children": [{"active": true}]})",
         R"(node "", children[0].name: must be a non-empty string)"},
        {R"({"name": "R", "children": [{"name": "A/B"}]})",
         R"(node "", children[0].name: must not contain '/')"},
        {R"({"name": "R", "children": [3]})", R"(node "", children[0]: must be a node object)"},
        // Whichever fault comes first in the document is the one named.
        {R"({"name": "R", "components": [{"type": "Nope"}, {"kind": "Probe"}]})",
         R"(node "", components[0].type: unknown component type "Nope")"},
        {R"({"name": "R", "components": [{"kind": "Probe"}, {"type": "Nope"}]})",
         R"(node "", components[0].type: must be a component type name)"},
        {R"({"name": "R", "components": [{"type": "Nope"}], "children": [{"name": "A/B"}]})",
         R"(node "", components[0].type: unknown component type "Nope")"},
        {R"({"components": [{"type": "Nope"}], "name": "R", "pivot": 1})",
         R"(node "", pivot: must be [x, y])"},
        {R"([{"name": "R"}])", "a template must be a node object"},
    };
    for (const Case& c : cases) {
        // Leaves this case's lines alone in the log, so that the comparison below also proves
        // there is exactly one. The hooks list is not cleared, as it has to stay empty throughout.
        logLines_.clear();
        EXPECT_EQ(Make(MustParse(c.doc)), nullptr) << c.doc;
        EXPECT_EQ(Messages(), Strings{std::string("Effect/Test.json: ") + c.error}) << c.doc;
        // Together these two show that no partly built copy is left, neither under the parent nor
        // as a stray root. The one root is the Canvas from SetUp.
        EXPECT_EQ(parent->ChildCount(), 0u) << c.doc;
        EXPECT_EQ(Scene().RootCount(), 1u) << c.doc;
        EXPECT_EQ(hooks, Strings{}) << c.doc;
    }
    // The log was cleared before each case, so this looks at the line of the last one. The
    // assertion stops the test before an empty list is indexed.
    ASSERT_FALSE(logLines_.empty());
    EXPECT_EQ(logLines_[0].level, host::LogLevel::Error);
    EXPECT_EQ(logLines_[0].tag, "Template");
}

// References here run both ways: the root's Probe points down to Panel/Title, and the title's
// points back up with "", the root's path. They cannot all be resolved while nodes are made from
// the top down, so the whole tree has to exist first. A disabled component, an inactive node and a
// null reference are included for the checks on hooks and defaults.
const char* const kPopup = R"({
    "name": "Popup", "anchoredPosition": [30, 40], "rotation": 45, "scale": [2, 2],
    "components": [{"type": "Probe", "speed": 2.5, "count": 3, "flag": true, "label": "root",
                    "offset": [1, 2], "tint": "#FF000080", "mode": "on",
                    "target": "Panel/Title", "marker": "Panel"}],
    "children": [
        {"name": "Panel", "layer": "Overlay", "anchorMin": [0, 0], "anchorMax": [1, 1],
         "pivot": [0, 1], "anchoredPosition": [5, -5], "sizeDelta": [-10, -10],
         "rotation": 15, "scale": [0.5, 0.25],
         "components": [{"type": "Marker", "id": 7}],
         "children": [
             {"name": "Title",
              "components": [{"type": "Probe", "label": "title", "enabled": false,
                              "target": "", "marker": null}]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Bare"}]}
    ]
})";

TEST_F(TemplateTest, BuildsTheTreeAsWrittenAndCreatesItWhole) {
    // Takes index 0, so the copy must be added after existing children to be found at index 1.
    parent->CreateChild("Earlier");
    host::Node* root = Make(MustParse(kPopup));
    ASSERT_NE(root, nullptr) << testing::PrintToString(Messages());
    EXPECT_EQ(Messages(), Strings{});
    EXPECT_EQ(parent->ChildAt(1), root);
    EXPECT_EQ(root->Name(), "Popup");
    EXPECT_EQ(root->Layer(), "UI");
    // The root's own anchoredPosition [30, 40] and rotation 45 are not carried over to the copy,
    // while its scale [2, 2] is. Nodes below the root keep all of theirs, as the Panel checks
    // show.
    EXPECT_EQ(root->LocalPosition(), (host::Vec2{0, 0}));
    EXPECT_EQ(root->Rotation(), 0);
    EXPECT_EQ(root->Scale(), (host::Vec2{2, 2}));

    host::Node* panel = root->Find("Panel");
    host::Node* title = root->Find("Panel/Title");
    host::Node* hidden = root->Find("Hidden");
    ASSERT_TRUE(panel && title && hidden);
    EXPECT_EQ(panel->AnchorMin(), (host::Vec2{0, 0}));
    EXPECT_EQ(panel->AnchorMax(), (host::Vec2{1, 1}));
    EXPECT_EQ(panel->Pivot(), (host::Vec2{0, 1}));
    EXPECT_EQ(panel->AnchoredPosition(), (host::Vec2{5, -5}));
    EXPECT_EQ(panel->SizeDelta(), (host::Vec2{-10, -10}));
    EXPECT_EQ(panel->Rotation(), 15);
    EXPECT_EQ(panel->Scale(), (host::Vec2{0.5f, 0.25f}));
    EXPECT_EQ(panel->Layer(), "Overlay");
    EXPECT_EQ(title->Layer(), "Overlay");  // from its own parent, not the copy's
    // The template gives Title no sizeDelta, so this is the size a node has by default.
    EXPECT_EQ(title->SizeDelta(), (host::Vec2{100, 100}));
    EXPECT_EQ(hidden->Layer(), "UI");
    EXPECT_FALSE(hidden->ActiveSelf());
    // An inactive node still gets its components; being inactive affects whether they are enabled,
    // not whether they exist.
    EXPECT_NE(hidden->GetComponent<Bare>(), nullptr);

    // Fields and references were in place, and the copy in the tree, when the hooks ran.
    auto* probe = root->GetComponent<Probe>();
    auto* marker = panel->GetComponent<Marker>();
    auto* titleProbe = title->GetComponent<Probe>();
    ASSERT_TRUE(probe && marker && titleProbe);
    const Probe::Fields& seen = probe->seen;
    EXPECT_EQ(seen.speed, 2.5f);
    EXPECT_EQ(seen.count, 3);
    EXPECT_TRUE(seen.flag);
    EXPECT_EQ(seen.offset, (host::Vec2{1, 2}));
    // FF is 255 / 255, or 1, the two zero pairs give 0, and the last pair, 80, is an alpha of 128
    // / 255.
    EXPECT_EQ(seen.tint, (host::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(seen.mode, Mode::On);
    EXPECT_EQ(seen.target, title);
    EXPECT_EQ(seen.marker, marker);
    // The path begins at the Canvas, so the copy was already attached to its parent when the hook
    // ran. A hook may therefore look upwards in the tree.
    EXPECT_EQ(probe->seenPath, "/Canvas/Popup");
    // The empty path is a real reference, to the template's root, whereas null means no reference
    // at all.
    EXPECT_EQ(titleProbe->seen.target, root);
    EXPECT_EQ(titleProbe->seen.marker, nullptr);
    EXPECT_FALSE(titleProbe->Enabled());

    // Every creation hook in tree order, then only the enabled components come alive.
    ASSERT_GE(hooks.size(), 3u);
    // The size check before this keeps `begin() + 3` inside the list. Popup, Panel and Title log
    // their creation in that order, and Bare logs nothing. The title's Probe is created like the
    // others, but it is disabled, so "root enabled" is the one line that follows.
    EXPECT_EQ(Strings(hooks.begin(), hooks.begin() + 3),
              (Strings{"root created", "marker 7 created", "title created"}));
    EXPECT_EQ(Strings(hooks.begin() + 3, hooks.end()), Strings{"root enabled"});
    EXPECT_TRUE(probe->IsActiveAndEnabled());
}

// Both copies come from the same parsed document, so the first must not use it up or change it.
TEST_F(TemplateTest, CopiesOfOneTemplateAreIndependent) {
    const host::Json doc = MustParse(kPopup);
    host::Node* first = Make(doc);
    host::Node* second = Make(doc);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(parent->ChildAt(0), first);
    EXPECT_EQ(parent->ChildAt(1), second);
    // The references of each copy have to lead to nodes of that copy. If resolved pointers were
    // kept with the template, the second root would point into the first tree.
    for (host::Node* root : {first, second}) {
        const Probe::Fields& f = root->GetComponent<Probe>()->fields;
        EXPECT_EQ(f.target, root->Find("Panel/Title"));
        EXPECT_EQ(f.marker, root->Find("Panel")->GetComponent<Marker>());
        EXPECT_EQ(root->Find("Panel/Title")->GetComponent<Probe>()->fields.target, root);
    }
    // Changes to the first copy must show neither in the second copy's nodes nor in its component
    // fields.
    first->Find("Panel")->SetActive(false);
    first->GetComponent<Probe>()->fields.speed = 9;
    EXPECT_TRUE(second->Find("Panel")->ActiveSelf());
    EXPECT_EQ(second->GetComponent<Probe>()->fields.speed, 2.5f);
}

// Template files of the test's own, read by loaders of their own.
class TemplateFileTest : public TemplateTest {
  protected:
    void SetUp() override {
        TemplateTest::SetUp();
        std::filesystem::create_directories(folder / "Effect");
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        TemplateTest::TearDown();
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a loader can read it. Earlier contents are replaced, not added to.
    void Write(const std::string& text) { std::ofstream(folder / "Effect/T.json") << text; }
    // A copy of the template as `loader` has it, or none.
    host::Node* Copy(host::ResourceLoader& loader) {
        // The cast gives null both for a failed load and for an asset of another kind, so the
        // check below covers the two together with an asset that has no shape.
        auto asset = std::dynamic_pointer_cast<const host::JsonAsset>(
            loader.Load("Effect/T", host::AssetKind::Template));
        if (!asset || !asset->Shape()) return nullptr;
        return host::InstantiateTemplate(*asset->Shape(), "Effect/T.json", *parent, registry,
                                         Host().GetLog());
    }

    // Used by the loaders alone; faults found while a copy is made go to the host's log.
    host::Log log;
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which TearDown deletes whole.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("concentric-tpl-" + std::to_string(::getpid()));
};

// Read on a worker or on the spot, a template is checked once and every copy of it is the tree
// its document gives.
TEST_F(TemplateFileTest, ATemplateReadAheadOrOnTheSpotCopiesAsItsDocument) {
    Write(kPopup);
    host::ResourceLoader spot(log, folder), ahead(log, folder);
    ahead.Prefetch("Effect/T", host::AssetKind::Template);
    // The prefetched asset is expected in the cache after this one step. The assertion matters:
    // without it, `ahead` could load on the spot like the other loader and the comparison would
    // prove nothing about reading ahead.
    ahead.Step();
    ASSERT_TRUE(ahead.IsCached("Effect/T"));
    std::vector<host::Json> dumps;
    for (host::ResourceLoader* loader : {&spot, &ahead}) {
        for (int twice = 0; twice < 2; ++twice) {
            host::Node* copy = Copy(*loader);
            ASSERT_NE(copy, nullptr);
            // Dumps are collected because separate copies never share pointers. Two loaders with
            // two copies each give four dumps, all compared with a tree built straight from the
            // document.
            dumps.push_back(host::DumpNode(*copy));
        }
    }
    host::Node* fromDocument = Make(MustParse(kPopup));
    ASSERT_NE(fromDocument, nullptr);
    for (const host::Json& dump : dumps) EXPECT_EQ(dump, host::DumpNode(*fromDocument));
    EXPECT_EQ(Messages(), Strings{});
    // Two copies were made through this loader, yet the file was loaded once.
    EXPECT_EQ(spot.LoadCount(), 1);
}

// The form a copy is made from is the file as it was read: a changed file is copied as changed
// once the loader has dropped what it kept.
TEST_F(TemplateFileTest, AChangedFileIsCopiedAsChangedOnceItsAssetIsDropped) {
    host::ResourceLoader loader(log, folder);
    Write(R"({"name": "T", "children": [{"name": "A"}]})");
    host::Node* first = Copy(loader);
    Write(R"({"name": "T", "children": [{"name": "B", "components": [{"type": "Bare"}]}]})");
    // The file already holds B by now, but the loader still has the asset it read before, so this
    // copy is expected to have A.
    host::Node* kept = Copy(loader);
    loader.Unload("Effect/T");
    host::Node* changed = Copy(loader);
    ASSERT_TRUE(first && kept && changed);
    EXPECT_NE(first->FindChild("A"), nullptr);
    EXPECT_NE(kept->FindChild("A"), nullptr);
    ASSERT_NE(changed->FindChild("B"), nullptr);
    // The new copy comes from the new text alone, with nothing left of the old child.
    EXPECT_EQ(changed->FindChild("A"), nullptr);
    EXPECT_NE(changed->FindChild("B")->GetComponent<Bare>(), nullptr);
}

}  // namespace
