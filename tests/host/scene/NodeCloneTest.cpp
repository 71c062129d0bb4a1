/*
 * Clones a node subtree with CloneNode and checks what comes across. BuildSource makes a subtree
 * whose settings all differ from plain ones, with one emitter pointing at another deeper down. The
 * tests then compare the copy with its source, change one to see that the other stays, and step
 * frames to tell copied settings from running state. Components that cannot be copied must be left
 * out and reported, not turned into something simpler.
 */
#include "host/scene/NodeClone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/widgets/ImageWidget.h"
#include "host/widgets/ParticleEmitter.h"
#include "host/widgets/TextOutline.h"
#include "host/widgets/TextWidget.h"
#include "tests/support/HostFixture.h"

namespace {

// A component of a kind that cannot be copied; it notes when it is created.
class Uncopied : public host::Component {
  public:
    // Shared by all instances and kept between tests in one process, so the test that reads it
    // sets it to zero first.
    static inline int created = 0;

  protected:
    void OnCreated() override { ++created; }
};

// Inherits ImageWidget's copy, which would make a plain image of it.
class FancyImage : public host::ImageWidget {};

class NodeCloneTest : public testing_support::HostFixture {
  protected:
    // A glow with a tinted sprite image, a caption and a spark emitter that bursts another.
    host::Node* BuildSource() {
        host::Node* root = Scene().CreateRoot("Source");
        root->SetSizeDelta({300, 200});
        host::Node* glow = root->CreateChild("Glow");
        glow->SetAnchors({0, 0.5f}, {0, 0.5f});
        glow->SetPivot({0, 0.5f});
        glow->SetAnchoredPosition({12, -7});
        glow->SetSizeDelta({40, 60});
        glow->SetRotation(30);
        glow->SetScale({1, 0.5f});
        glow->SetLayer("Fx");
        // Components are added uncreated here, so that their settings and the link between the
        // emitters are in place before CompleteCreation runs on the root.
        auto& image = glow->AddComponentUncreated<host::ImageWidget>();
        image.SetSpriteName("color_3_1");
        image.SetColor({1, 0, 0, 0.5f});
        image.raycastTarget = false;
        auto& caption = glow->CreateChild("Caption")->AddComponentUncreated<host::TextWidget>();
        caption.SetText("+9");
        caption.SetFontSize(56);
        glow->FindChild("Caption")->AddComponentUncreated<host::TextOutline>().effectDistance = {
            2, -2};
        host::Node* hidden = glow->CreateChild("Hidden");
        hidden->SetActive(false);
        auto& sparks = glow->AddComponentUncreated<host::ParticleEmitter>();
        auto& pop = hidden->AddComponentUncreated<host::ParticleEmitter>();
        // Both ends of this pointer lie below Glow. A plain copy of the pointer would leave the
        // clone bursting the original's emitter.
        sparks.deathBurst = &pop;
        sparks.burstCount = 3;
        pop.SetEnabled(false);
        Scene().CompleteCreation(*root);
        return root;
    }
};

TEST_F(NodeCloneTest, CopiesTheSubtreeWithItsTransformsAndSettingsUnderTheNewParent) {
    host::Node* source = BuildSource();
    host::Node* glow = source->FindChild("Glow");
    host::Node* parent = Scene().CreateRoot("Parent");
    // Gives the new parent a child beforehand, so the index of 1 shows that the clone goes after
    // existing children.
    parent->CreateChild("Earlier");

    host::Node* copy = host::CloneNode(*glow, *parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->SiblingIndex(), 1);
    EXPECT_EQ(copy->Name(), "Glow");
    EXPECT_EQ(copy->AnchorMin(), glow->AnchorMin());
    EXPECT_EQ(copy->AnchorMax(), glow->AnchorMax());
    EXPECT_EQ(copy->Pivot(), glow->Pivot());
    EXPECT_EQ(copy->AnchoredPosition(), glow->AnchoredPosition());
    EXPECT_EQ(copy->SizeDelta(), glow->SizeDelta());
    EXPECT_EQ(copy->Rotation(), 30);
    EXPECT_EQ(copy->Scale(), (host::Vec2{1, 0.5f}));
    EXPECT_EQ(copy->Layer(), "Fx");
    ASSERT_EQ(copy->ChildCount(), 2u);
    EXPECT_EQ(copy->ChildAt(0)->Name(), "Caption");
    EXPECT_FALSE(copy->FindChild("Hidden")->ActiveSelf());

    auto* image = copy->GetComponent<host::ImageWidget>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->Sprite(), nullptr);
    EXPECT_EQ(image->Sprite()->Name(), "color_3_1");
    EXPECT_EQ(image->GetColor(), (host::Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_TRUE(image->IsActiveAndEnabled());
    auto* caption = copy->Find("Caption")->GetComponent<host::TextWidget>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Text(), "+9");
    EXPECT_EQ(caption->FontSize(), 56);
    EXPECT_EQ(copy->Find("Caption")->GetComponent<host::TextOutline>()->effectDistance,
              (host::Vec2{2, -2}));

    // The copy stands on its own.
    image->SetColor({0, 1, 0, 1});
    copy->SetScale({3, 3});
    EXPECT_EQ(glow->GetComponent<host::ImageWidget>()->GetColor(), (host::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(glow->Scale(), (host::Vec2{1, 0.5f}));
}

TEST_F(NodeCloneTest, ReferencesIntoTheSubtreeFollowTheCopyAndOthersStay) {
    host::Node* source = BuildSource();
    host::Node* glow = source->FindChild("Glow");
    auto* sparks = glow->GetComponent<host::ParticleEmitter>();
    // Sits on the source node, one level above Glow, and is therefore not part of what gets
    // cloned.
    auto* outside = &source->AddComponent<host::ParticleEmitter>();
    Step(1);
    // The burst count of 3 has been spent in the first frame, which gives the source live
    // particles that the clone must not take over.
    ASSERT_EQ(sparks->Particles().size(), 3u);

    host::Node* copy = host::CloneNode(*glow, *source);
    auto* copiedSparks = copy->GetComponent<host::ParticleEmitter>();
    auto* copiedPop = copy->FindChild("Hidden")->GetComponent<host::ParticleEmitter>();
    ASSERT_NE(copiedPop, nullptr);
    // The target sits on a child of the node that refers to it, so the reference can only be
    // settled once that child has its own copy.
    EXPECT_EQ(copiedSparks->deathBurst, copiedPop);
    EXPECT_FALSE(copiedPop->Enabled());
    // Settings are copied, running state is not: the copy bursts on its own first frame.
    EXPECT_TRUE(copiedSparks->Particles().empty());
    Step(1);
    ASSERT_EQ(copiedSparks->Particles().size(), 3u);
    const auto age = [](const host::Particle& p) { return p.startLifetime - p.remainingLifetime; };
    // The copy's particles have lived one frame of 1/64 s and the source's two. Equal ages would
    // mean that the clone had taken over the running state.
    EXPECT_FLOAT_EQ(age(copiedSparks->Particles()[0]), 1.0f / 64);
    EXPECT_FLOAT_EQ(age(sparks->Particles()[0]), 2.0f / 64);

    // Now the pointer leads out of the cloned subtree. There is no copied counterpart, so the
    // second clone must keep the very same emitter.
    sparks->deathBurst = outside;
    host::Node* second = host::CloneNode(*glow, *source);
    EXPECT_EQ(second->GetComponent<host::ParticleEmitter>()->deathBurst, outside);
}

TEST_F(NodeCloneTest, KindsThatCannotBeCopiedAreLeftOutWithAWarning) {
    Uncopied::created = 0;
    host::Node* source = Scene().CreateRoot("Source");
    source->AddComponent<Uncopied>();
    source->CreateChild("Fancy")->AddComponent<FancyImage>();
    source->AddComponent<host::ImageWidget>();
    ASSERT_EQ(Uncopied::created, 1);

    host::Node* copy = host::CloneNode(*source, *Scene().CreateRoot("Parent"));
    // Of the two components on the source node only the image comes across. The Fancy child is
    // still cloned, but empty, since copying it as an ImageWidget would lose its own type.
    EXPECT_EQ(copy->ComponentCount(), 1u);
    EXPECT_NE(copy->GetComponent<host::ImageWidget>(), nullptr);
    EXPECT_EQ(copy->FindChild("Fancy")->ComponentCount(), 0u);
    // Still one: the clone must not even create an instance that it then fails to fill.
    EXPECT_EQ(Uncopied::created, 1);
    const auto warnings = Messages(static_cast<int>(host::LogLevel::Warning));
    ASSERT_EQ(warnings.size(), 2u);
    // The warnings come parent first and name the path in the source, not in the copy.
    EXPECT_NE(warnings[0].find("/Source: Uncopied is not copied"), std::string::npos);
    EXPECT_NE(warnings[1].find("/Source/Fancy: FancyImage is not copied"), std::string::npos);
}

}  // namespace
