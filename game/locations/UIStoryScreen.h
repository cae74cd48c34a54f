#pragma once
// The story popup, opened from the location top bar's story button: one chapter row per location
// (and one for the chapter to come), each finished, current or closed, with the location's name and
// picture and a button that pays a finished location's 20 gems once.
#include <vector>

#include "engine/core/Object.h"
#include "game/screens/IResourcesPopupScreen.h"

namespace engine {
class GameObject;
}

namespace game {

class UIStoryChapterItem;

class UIStoryScreen : public IResourcesPopupScreen<UIStoryScreen> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/UIStoryScreen", "StoryScreen", 125};

    // Set by the builder.
    engine::Ref<UIStoryChapterItem> _template;
    engine::Ref<engine::GameObject> _chaptersParent;
    std::vector<engine::Ref<UIStoryChapterItem>> _chapterItems;

    // Opens the popup of the loaded game scene; a warning when there is none.
    static void Open(bool animated, bool force);

    const std::vector<engine::Ref<UIStoryChapterItem>>& ChapterItems() const { return _chapterItems; }
    // Destroys the rows (nothing calls it).
    void Clear();

    void OnBeforeShow() override;
    void OnBeforeHide() override;
    void WriteDumpEntry(nlohmann::json& entry) override;

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    static int LocationShowCount();
    void Relayout();
    bool _storyShowReported = false;
};

}  // namespace game
