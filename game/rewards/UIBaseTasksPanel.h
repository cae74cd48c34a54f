#pragma once
// A list of task rows on a goals page. Rows come from a pool; with `_orderByProgress` the list is
// sorted in place by progress, then shown claimable first, then in progress, then collected (a
// task collected but not complete is not shown).
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/PoolManager.h"
#include "game/rewards/ITaskItem.h"
#include "game/rewards/UIBaseTaskItem.h"

namespace game {

class UIBaseTasksPanel : public engine::Component {
public:
    UIBaseTasksPanel();
    ~UIBaseTasksPanel() override;

    // Set by the builder.
    engine::Ref<engine::Canvas> _panelCanvas;
    engine::Ref<UIBaseTaskItem> _baseTaskItem;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _rootTaskItems;
    bool _orderByProgress = true;

    virtual void CreatePoolManagers();
    template <class T>
    void Initialize(std::vector<std::shared_ptr<T>>& tasks);
    void SetState(bool state);

    // The tasks shown, in display order.
    const std::vector<std::shared_ptr<ITaskItem>>& CurrentItems() const { return _currentItems; }
    std::vector<UIBaseTaskItem*> Rows() const;

protected:
    void ShowRows();

    std::unique_ptr<PoolManager<UIBaseTaskItem>> _itemsPoolManager;
    std::vector<std::shared_ptr<ITaskItem>> _currentItems;
};

template <class T>
void UIBaseTasksPanel::Initialize(std::vector<std::shared_ptr<T>>& tasks) {
    CreatePoolManagers();
    if (_itemsPoolManager) _itemsPoolManager->ClearUsedObjects(true, false);
    _currentItems.clear();
    if (!_orderByProgress) {
        for (auto& t : tasks) _currentItems.push_back(t);
    } else {
        // In place, as the live list: its order is the order the tasks count and are saved in.
        std::sort(tasks.begin(), tasks.end(), [](const auto& a, const auto& b) {
            const float pa = a ? a->CurrentProgress() : 0.f, pb = b ? b->CurrentProgress() : 0.f;
            return pa > pb;
        });
        for (auto& t : tasks)
            if (t && t->IsComplete() && !t->IsCollect()) _currentItems.push_back(t);
        for (auto& t : tasks)
            if (t && !t->IsComplete() && !t->IsCollect()) _currentItems.push_back(t);
        for (auto& t : tasks)
            if (t && t->IsComplete() && t->IsCollect()) _currentItems.push_back(t);
    }
    ShowRows();
}

}  // namespace game
