#pragma once
// What a screen built from a resource template declares once, in its class, for the placement its
// base (ResourcesPlaceholder) gives every such screen:
//   static constexpr ResourceScreenInfo RESOURCE{"Screens/UIQuestScreen", "QuestScreen", 120};
//   static engine::GameObject* BuildTemplate(engine::GameObject* parent);  // the real screen
namespace game {

struct ResourceScreenInfo {
    // Where the template is registered and loaded from on the first Show.
    const char* path;
    // The placeholder's object: a canvas root of its own in a scene, or a stretched child of a
    // popups canvas.
    const char* name;
    // The sort order of the placeholder's canvas (the template's own canvas, if any, uses it too).
    int sortOrder;
};

}  // namespace game
