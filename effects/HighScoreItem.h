// HighScoreItem: "New record!" popping up over the board.
#pragma once

#include "host/scene/Component.h"
#include "host/widgets/ImageWidget.h"

// "New record!" popping up over the board.
class HighScoreItem : public host::Component {
  public:
    host::ImageWidget* Img_ComboImage = nullptr;  // the child "HighScoreImage"

    // Hidden and still, ready to pop.
    void InitItem();
    void DoAnimationIn();

  private:
    void BindImage();
};
