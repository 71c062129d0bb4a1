// Paging a horizontal scroll view: flings, glides to a page, page changes reported.
#include "ui/UIExtensions_PageView.h"

#include <algorithm>
#include <cmath>

#include "host/data/Json.h"
#include "host/runtime/Host.h"
#include "host/scene/Node.h"
#include "host/widgets/HorizontalScrollView.h"

namespace {
using DragListener = host::HorizontalScrollView::DragListener;
}  // namespace

// Turns drags on a horizontal scroll view into page changes. InitCom comes first: it hooks the
// drag listeners and fills _boundaryData, without which HasPage refuses every index. The end of a
// drag or GoToPageBySmooting sets a target that OnFrame then glides to, while GoToPage sets the
// position directly; all of them report through SetCurrentPageIndex. Calling Listen again with the
// same view changes nothing, so a repeated InitCom adds no second listener.
void UIExtensions_PageView::Listen(host::HorizontalScrollView* scroll) {
    if (scroll == _scrollRect) return;
    const DragListener begin = DragListener::Bind(this, &UIExtensions_PageView::OnBeginDrag);
    const DragListener end = DragListener::Bind(this, &UIExtensions_PageView::OnEndDrag);
    if (_scrollRect) {
        _scrollRect->RemoveBeginDragListener(begin);
        _scrollRect->RemoveEndDragListener(end);
    }
    _scrollRect = scroll;
    if (_scrollRect) {
        _scrollRect->AddBeginDragListener(begin);
        _scrollRect->AddEndDragListener(end);
    }
}

void UIExtensions_PageView::OnDestroyed() {
    // Takes off the listeners bound to this object, which the scroll view could otherwise still
    // call.
    Listen(nullptr);
}

void UIExtensions_PageView::InitCom() {
    // Cleared before the checks, so a failed layout leaves no pages from an earlier one.
    _boundaryData.clear();
    host::Log& log = GetHost().GetLog();
    if (!content) {
        log.Error("content == null");
        return;
    }
    if (content->ChildCount() == 0) {
        log.Error("childCount == 0");
        return;
    }
    Listen(GetNode().GetComponent<host::HorizontalScrollView>());
    const host::Vec2 view = GetNode().RectSize();
    const std::size_t pages = content->ChildCount();
    content->SetSizeDelta({view.x * static_cast<float>(pages), view.y});
    // Normalised positions cover the distance the content can travel, one view less than its
    // width. With a view 300 wide and 4 pages, content 1200 wide travels 900, and the pages sit at
    // 0, 1/3, 2/3 and 1.
    const float travel = content->RectSize().x - view.x;
    for (std::size_t i = 0; i < pages; ++i) {
        // A single page has nowhere to travel: it sits at 0 instead of dividing by nothing.
        _boundaryData.push_back(travel > 0 ? view.x * static_cast<float>(i) / travel : 0);
    }
}

void UIExtensions_PageView::Describe(host::Json& out) const {
    out.Set("currentPage", _currentPage);
}

bool UIExtensions_PageView::HasPage(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < _boundaryData.size()) return true;
    GetHost().GetLog().Warning("页码不存在");
    return false;
}

void UIExtensions_PageView::GoToPageBySmooting(int index) {
    if (!HasPage(index)) return;
    // The target is set before the page is reported, so an OnPageChange handler that glides to
    // another page keeps its own target.
    SetMoveTarget(index);
    SetCurrentPageIndex(index);
}

void UIExtensions_PageView::GoToPage(int index) {
    if (!HasPage(index)) return;
    if (_scrollRect) _scrollRect->SetNormalizedPosition(_boundaryData[index]);
    SetCurrentPageIndex(index);
}

void UIExtensions_PageView::SetMoveTarget(int index) {
    _targetPos = _boundaryData[static_cast<std::size_t>(index)];
    _isDraging = false;
    _startTime = 0;
    _stopMove = false;
}

void UIExtensions_PageView::SetCurrentPageIndex(int index) {
    if (index == _currentPage) return;
    // Stored before the callback, so a handler reading CurrentPage sees the new page. The initial
    // -1 makes the first page chosen count as a change, even page 0.
    _currentPage = index;
    OnPageChange(index);
}

void UIExtensions_PageView::OnBeginDrag(const host::PointerData&) {
    _isDraging = true;
    _beginPos = _scrollRect ? _scrollRect->NormalizedPosition() : 0;
}

void UIExtensions_PageView::OnEndDrag(const host::PointerData&) {
    if (!_scrollRect || _boundaryData.empty()) {
        _isDraging = false;
        return;
    }
    const float position = _scrollRect->NormalizedPosition();
    // Carries the release point on by a share of the drag: from 0.2 to 0.4 with _sensitivity 0.5
    // aims at 0.5. At 0 the page nearest the release wins.
    const float target = std::clamp(position + (position - _beginPos) * _sensitivity, 0.0f, 1.0f);
    int page = 0;
    float best = std::fabs(_boundaryData[0] - target);
    for (std::size_t i = 1; i < _boundaryData.size(); ++i) {
        const float distance = std::fabs(_boundaryData[i] - target);
        if (distance < best) {  // a tie keeps the lower page
            best = distance;
            page = static_cast<int>(i);
        }
    }
    SetCurrentPageIndex(page);
    SetMoveTarget(page);
}

void UIExtensions_PageView::OnFrame() {
    if (!_isDraging && !_stopMove) MoveToTarget();
}

void UIExtensions_PageView::MoveToTarget() {
    _startTime += GetHost().GetClock().DeltaTime();
    const float t = _startTime * _smooting;
    if (_scrollRect) {
        // Each frame covers the fraction t of what is left, and t grows with time. With _smooting
        // 4, t reaches 1 at a _startTime of 0.25, which lands exactly on the target and ends the
        // glide.
        const float from = _scrollRect->NormalizedPosition();
        _scrollRect->SetNormalizedPosition(from + (_targetPos - from) * std::clamp(t, 0.0f, 1.0f));
    }
    if (t >= 1) _stopMove = true;
}
