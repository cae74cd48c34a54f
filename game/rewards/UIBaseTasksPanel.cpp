/*
 * Fills a scrolling list with pooled rows for the tasks Initialize has put in _currentItems, after
 * it has released the rows of the previous list.
 */
#include "game/rewards/UIBaseTasksPanel.h"

#include "engine/ui/CanvasUpdateRegistry.h"

namespace game {

UIBaseTasksPanel::UIBaseTasksPanel() = default;
UIBaseTasksPanel::~UIBaseTasksPanel() = default;

void UIBaseTasksPanel::CreatePoolManagers() {
    if (_itemsPoolManager || !_baseTaskItem) return;
    _itemsPoolManager = std::make_unique<PoolManager<UIBaseTaskItem>>(_baseTaskItem.get(), _rootTaskItems.get());
}

void UIBaseTasksPanel::ShowRows() {
    for (auto& task : _currentItems) {
        if (!task || !_itemsPoolManager) continue;
        UIBaseTaskItem* row = _itemsPoolManager->GetObject(false);
        if (!row) continue;
        // A reused row keeps its old place among its siblings; moving each one to the end puts the
        // rows in task order.
        row->transform()->SetAsLastSibling();
        row->SetTaskItem(task);
        row->gameObject()->SetActive(true);
    }
    if (_itemsPoolManager) _itemsPoolManager->DisableCreatedObjects();
    // Layout must run before the scroll is set, so that position 1, the top, is measured against
    // the new content.
    if (auto* registry = engine::CanvasUpdateRegistry::Find()) registry->PerformLayout();
    if (auto* scroll = _scrollRect.get()) scroll->set_verticalNormalizedPosition(1);
}

void UIBaseTasksPanel::SetState(bool state) {
    if (auto* canvas = _panelCanvas.get()) canvas->set_enabled(state);
}

std::vector<UIBaseTaskItem*> UIBaseTasksPanel::Rows() const {
    std::vector<UIBaseTaskItem*> rows;
    if (!_itemsPoolManager) return rows;
    for (auto& ref : _itemsPoolManager->UsedItems())
        if (auto* row = ref.get()) rows.push_back(row);
    return rows;
}

}  // namespace game
