// The diagnostics overlay: its lines in their colours, its scroll view, showing and hiding.
#include "frame/ScreenDebug.h"

#include "frame/ResourceManager.h"
#include "host/core/Input.h"
#include "host/scene/ClipRect.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "host/widgets/VerticalList.h"
#include "host/widgets/VerticalScrollView.h"

namespace {
constexpr float kFontSize = 16;
constexpr float kPadding = 8;
}  // namespace

host::Color ScreenDebug::LogTypeColor(LogType type) {
    static const host::Color kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kYellow{1, 0.92f, 0.016f, 1};
    switch (type) {
        case LogType::Error:
        case LogType::Exception:
            return kRed;
        case LogType::Warning:
            return kYellow;
        case LogType::Assert:
        case LogType::Log:
            return kWhite;
    }
    // Reached when the value matches no enumerator, which a cast integer can cause.
    return kWhite;
}

void ScreenDebug::LogInfo(const std::string& message, const std::string& stackTrace, LogType type) {
    // At the limit the oldest line makes room first: with 21 lines held, one is dropped and one
    // added, leaving 21.
    if (mLines.size() >= kMaxLines) mLines.erase(mLines.begin());
    mLines.push_back({message, stackTrace, type});
    Refresh();
}

void ScreenDebug::Clear() {
    mLines.clear();
    Refresh();
}

void ScreenDebug::OnFrame() {
    if (!GetHost().KeyReleasedThisFrame(host::kKeyDebugOverlay)) return;
    visible = !visible;
    Refresh();
}

void ScreenDebug::OnDestroyed() {
    // The panel hangs under "/UIRoot" rather than under this component's node, so it is destroyed
    // explicitly. Both pointers are then cleared, since the content node is its child.
    if (_overlay) _overlay->Destroy();
    _overlay = _content = nullptr;
    MonoSingleton<ScreenDebug>::OnDestroyed();
}

// The top of the screen: a dark, scrollable column of the lines, newest at the bottom.
void ScreenDebug::BuildOverlay() {
    host::Node* uiRoot = GetHost().GetScene().Find("/UIRoot");
    if (!uiRoot) return;
    _overlay = uiRoot->CreateChild("ScreenDebug");
    _overlay->SetAnchors({0, 0.5f}, {1, 1});
    _overlay->SetSizeDelta({0, 0});
    _overlay->AddComponent<host::ImageWidget>().SetColor({0, 0, 0, 0.72f});
    _overlay->AddComponent<host::ClipRect>();
    auto& scroll = _overlay->AddComponent<host::VerticalScrollView>();
    _content = _overlay->CreateChild("Content");
    // Anchored and pivoted at the top edge, so the height that Refresh sets extends downwards.
    _content->SetAnchors({0, 1}, {1, 1});
    _content->SetPivot({0.5f, 1});
    _content->SetSizeDelta({0, 0});
    auto& list = _content->AddComponent<host::VerticalList>();
    list.paddingLeft = list.paddingRight = list.paddingTop = list.paddingBottom = kPadding;
    list.spacing = 2;
    scroll.content = _content;
}

void ScreenDebug::Refresh() {
    if (!_overlay) BuildOverlay();
    // Without "/UIRoot" there is nothing to draw on; the next Refresh tries to build again.
    if (!_overlay) return;
    _overlay->SetAsLastSibling();  // over every canvas, and over anything added since
    _overlay->SetActive(visible && !mLines.empty());
    // Labels are kept for reuse: the list never holds more than kMaxLines of them.
    while (_content->ChildCount() < mLines.size()) {
        auto& text = _content->CreateChild("Line")->AddComponent<host::TextWidget>();
        if (auto* resources = ResourceManager::Instance())
            text.SetFont(resources->LoadFont("mljxx"));
        text.SetFontSize(kFontSize);
    }
    // Label i belongs to line i. After Clear and one new line, a panel with 21 labels shows label
    // 0 and hides the other 20.
    for (std::size_t i = 0; i < _content->ChildCount(); ++i) {
        _content->ChildAt(i)->SetActive(i < mLines.size());
    }
    // Each label is rewritten on every pass, because dropping the oldest line moves the rest up by
    // one index.
    for (std::size_t i = 0; i < mLines.size(); ++i) {
        const Line& line = mLines[i];
        auto* text = _content->ChildAt(i)->GetComponent<host::TextWidget>();
        // A line without a trace would end in an empty row; it shows the message alone.
        text->SetText(line.stackTrace.empty() ? line.message
                                              : line.message + "\n" + line.stackTrace);
        text->SetColor(LogTypeColor(line.type));
    }
    auto& list = *_content->GetComponent<host::VerticalList>();
    // Layout comes before the height is read, and the scroll position is set last, against the
    // final content size.
    list.Layout();
    _content->SetSizeDelta({0, list.ContentHeight()});
    // The newest line is the one to read.
    _overlay->GetComponent<host::VerticalScrollView>()->SetNormalizedPosition(1);
}
