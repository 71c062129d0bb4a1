// ComboItem: the combo's word popping up over the board.
#pragma once

#include <cstdint>
#include <string>

#include "host/scene/Component.h"
#include "host/widgets/ImageWidget.h"

// The combo's word ("good", "cool", "excellent") popping up over the board.
class ComboItem : public host::Component {
  public:
    host::ImageWidget* Img_ComboImage = nullptr;  // the child "ComboImage"

    // Hidden and still, ready for a word.
    void InitComboItem();
    // Pops up the word of `level`: 0 good, 1 cool, 2 excellent (others: good). `info` is not
    // shown.
    void SetScore(std::string info, uint8_t level);

  private:
    void BindImage();
};
