// UIExtensions_PageView: pages side by side in a horizontal scroll view.
#pragma once

#include <vector>

#include "host/core/Callback.h"
#include "host/scene/Component.h"
#include "host/widgets/EventSystem.h"

namespace host {
class HorizontalScrollView;
class Node;
}  // namespace host

// Pages side by side in the horizontal scroll view on the same node: a drag lets go towards the
// page it was flung at, a page asked for is glided to, and each new page in view is reported
// once through OnPageChange. Positions are the scroll view's normalised ones (0 the first page,
// 1 the last).
class UIExtensions_PageView : public host::Component {
  public:
    host::Callback<int> OnPageChange;
    // Template fields: the container of the pages, the glide's speed and how far a fling
    // carries past the point of release.
    host::Node* content = nullptr;
    float _smooting = 4.0f;
    float _sensitivity = 0;

    // Lays the pages out, each as wide as the view, and finds where each one sits.
    void InitCom();
    void GoToPageBySmooting(int index);
    void GoToPage(int index);
    int CurrentPage() const { return _currentPage; }
    void SetCurrentPage(int index) { GoToPageBySmooting(index); }
    const std::vector<float>& Boundaries() const { return _boundaryData; }
    void Describe(host::Json& out) const override;

  protected:
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    void OnBeginDrag(const host::PointerData& data);
    void OnEndDrag(const host::PointerData& data);
    bool HasPage(int index) const;
    void SetMoveTarget(int index);
    void SetCurrentPageIndex(int index);
    void MoveToTarget();
    void Listen(host::HorizontalScrollView* scroll);

    host::HorizontalScrollView* _scrollRect = nullptr;
    float _beginPos = 0;
    bool _isDraging = false;
    int _currentPage = -1;
    bool _stopMove = true;
    std::vector<float> _boundaryData;
    float _startTime = 0;
    float _targetPos = 0;
};
