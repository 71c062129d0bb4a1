// A text's grey state, for its colour and its outline (UIText.h).
#include "ui/UIText.h"

#include "host/scene/Node.h"

void UIText::OnCreated() {
    TextWidget::OnCreated();
    outLine = GetNode().GetComponent<host::TextOutline>();
    _hasOutline = outLine != nullptr;
    // Both states start from the outline's own colour.
    if (_hasOutline) outlineColor.Normal = outlineColor.Gray = outLine->effectColor;
}

void UIText::SetGray(bool isGray) {
    if (isGray) SetColor(colorGray);
    if (_hasOutline) outLine->effectColor = isGray ? outlineColor.Gray : outlineColor.Normal;
}
