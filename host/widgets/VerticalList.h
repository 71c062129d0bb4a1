// VerticalList, LayoutSize and FitToText: a column of children stacked from the top down.
#pragma once

#include <memory>

#include "host/scene/Component.h"

namespace host {

class Node;

// Sizes a node asks a list for; -1 leaves the size to the node.
class LayoutSize : public Component {
  public:
    float preferredWidth = -1;
    float preferredHeight = -1;

    void Describe(Json& out) const override;

  protected:
    std::unique_ptr<Component> CloneSettings() const override;
};

// Keeps its node as tall as its TextWidget's lines plus `padding`, in every frame (and when Fit
// is called): a text that scrolls reaches its last line at whatever size the draw scale lays it
// out, a window resized under it included.
class FitToText : public Component {
  public:
    float padding = 0;

    void Fit();
    void Describe(Json& out) const override;

  protected:
    void OnFrame() override { Fit(); }
    std::unique_ptr<Component> CloneSettings() const override;
};

// Stacks its active children from the top down, each as tall as its LayoutSize's preferred
// height, else its TextWidget's preferred height, else its own rectangle's height. With
// `stretchWidth` each child also spans the list's width inside the padding. It lays out every
// frame, and whenever Layout is called.
class VerticalList : public Component {
  public:
    float spacing = 0;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    bool stretchWidth = true;

    void Layout();
    // The height the children need, padding included.
    float ContentHeight() const;
    static float PreferredHeightOf(const Node& child);

    void Describe(Json& out) const override;

  protected:
    void OnFrame() override { Layout(); }
};

}  // namespace host
