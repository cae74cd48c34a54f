/*
 * Builds the basic UI pieces that screens are put together from in code. Stretch and Box create
 * the rectangles, and Picture, Label and MakeButton add graphics to them. CanvasRoot makes the
 * inactive root that such a tree hangs from.
 */
#include "game/screens/ScreenBuild.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"

namespace game {

engine::RectTransform* ScreenBuild::Stretch(const std::string& name, engine::GameObject* parent) {
    auto* rect = engine::RectTransform::Create(name, parent);
    // Anchors at opposite corners with zero offset and size make the rectangle fill its parent and
    // follow its resizing.
    rect->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    return rect;
}

engine::RectTransform* ScreenBuild::Box(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                                        engine::Vector2 pos, engine::Vector2 size) {
    auto* rect = engine::RectTransform::Create(name, parent);
    // Both anchors are the same point, so `size` is the real size and does not grow with the
    // parent.
    rect->SetLayout(anchor, anchor, pos, size);
    return rect;
}

engine::Image* ScreenBuild::Picture(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                                    engine::Vector2 pos, engine::Vector2 size, const std::string& sprite,
                                    engine::Color color) {
    auto* image = Box(name, parent, anchor, pos, size)->gameObject()->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    // Pictures are decoration: with raycasts on, one lying over a button would take its taps.
    image->raycastTarget = false;
    return image;
}

engine::Text* ScreenBuild::Label(engine::GameObject* parent, const std::string& text, int size, engine::Color color,
                                 bool bold) {
    auto* rect = Stretch("Text", parent);
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

engine::Button* ScreenBuild::MakeButton(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                                        engine::Vector2 pos, engine::Vector2 size, const std::string& sprite,
                                        const std::string& text, int textSize) {
    auto* rect = Box(name, parent, anchor, pos, size);
    // This image keeps its raycast setting, unlike the label laid over it, so a tap on the text
    // reaches the button's own graphic.
    rect->gameObject()->AddComponent<engine::Image>()->sprite = sprite;
    Label(rect->gameObject(), text, textSize, engine::Color::white());
    return rect->gameObject()->AddComponent<engine::Button>();
}

engine::GameObject* ScreenBuild::CanvasRoot(const std::string& name, engine::Scene& scene, int sortOrder) {
    auto* root = engine::GameObject::CreateInScene(name, scene);
    // Switched off before the components are added; the caller must activate the root once it is
    // filled, or nothing on it shows.
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = sortOrder;
    root->AddComponent<engine::CanvasScaler>();
    return root;
}

}  // namespace game
