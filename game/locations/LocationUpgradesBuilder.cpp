/*
 * Turns a location's data into scene objects, with positions and sizes scaled from design pixels
 * to world units. Build makes an inactive root, its backdrop and one entry in the view's cell list
 * for each object: a repair object is complete at once, while an upgrade object starts as a light
 * placeholder with a registered template that BuildCell fills in later. Animator curves reach the
 * pictures by name, so the keys written by the controller functions must match the prefixes given
 * to BindVisual. Clip lengths come from ClipLength for the controllers, the clip dictionaries and
 * the computed step lists alike, which keeps the three in agreement.
 */
#include "game/locations/LocationUpgradesBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/locations/EUpgradeItemFlagExtension.h"
#include "game/locations/EUpgradeObjectAnimTypeExtension.h"
#include "game/locations/LocationSceneData.h"
#include "game/locations/LocationUpgradesViewController.h"
#include "game/locations/UpgradeCellRaycaster.h"
#include "game/locations/UpgradeInteractiveController.h"
#include "game/locations/UpgradeItemCell.h"
#include "game/locations/UpgradeLookVisual.h"
#include "game/locations/UpgradeRepairObject.h"

namespace game {

namespace {

using engine::AnimationCurve;
using engine::AnimatorState;
using engine::GameObject;
using engine::Vector2;

// The sparkles that burst around an object as it changes: a glyph at each corner of its pictures.
constexpr const char* kSparkleGlyph = "\xE2\x9C\xA8";  // sparkles
constexpr float kSparkleSize = 90;
// The tap animation of an interactive look.
constexpr float kTapLength = 0.6f;

// With 100 pixels to a unit, a design point of (250, 40) becomes (2.5, 0.4).
Vector2 World(Vector2 design) { return {design.x / LocationUpgradesBuilder::PixelsPerUnit, design.y / LocationUpgradesBuilder::PixelsPerUnit}; }

// Only the design position is scaled; z is used as given.
GameObject* Child(const std::string& name, GameObject* parent, Vector2 designPos = {}, float z = 0) {
    GameObject* go = GameObject::Create(name, parent);
    const Vector2 p = World(designPos);
    go->transform()->set_localPosition({p.x, p.y, z});
    return go;
}

void AddPart(const LocationScenePart& part, GameObject* parent, int index) {
    GameObject* go = Child("Part" + std::to_string(index), parent, part.pos);
    go->transform()->set_localRotation(part.rotation);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = part.sprite;
    r->glyph = part.glyph;
    // A plain shape is drawn only when the part has neither a sprite nor a glyph, so it never
    // shows along with a picture.
    r->shape = part.sprite.empty() && part.glyph.empty() ? part.shape : engine::SpriteShape::None;
    r->size = World(part.size);
    r->cornerRadius = part.radius / LocationUpgradesBuilder::PixelsPerUnit;
    r->color = part.color;
    r->sortingOrder = part.order;
}

void AddParts(const std::vector<LocationScenePart>& parts, GameObject* parent) {
    int i = 0;
    for (const auto& part : parts) AddPart(part, parent, i++);
}

// The lowest state of a set, or -1 for an empty set.
int LowestState(EUpgradeItemFlag flags) {
    // States run from 0 to 4 and are tried upwards, so a set of 2 and 3 gives 2. CellController
    // takes the result as the state at which a look arrives.
    for (int s = 0; s <= 4; ++s)
        if (EUpgradeItemFlagExtension::Contains(flags, static_cast<EUpgradeState>(s))) return s;
    return -1;
}

// The three types ruled out here get no animator state and no clip entry.
bool Plays(EUpgradeObjectAnimType type) {
    return type != EUpgradeObjectAnimType::NoAnim && type != EUpgradeObjectAnimType::SetInActive &&
           type != EUpgradeObjectAnimType::NONE;
}

// Design-pixel bounds of all pictures of an object (for the sparkles).
engine::Rect Bounds(const LocationSceneObject& o) {
    // The limits start inside out, so the first part sets all four: a part at x = 100 with width
    // 40 gives 80 to 120. Rotation is not taken into account.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    auto add = [&](const LocationScenePart& p) {
        x0 = std::min(x0, p.pos.x - p.size.x / 2);
        x1 = std::max(x1, p.pos.x + p.size.x / 2);
        y0 = std::min(y0, p.pos.y - p.size.y / 2);
        y1 = std::max(y1, p.pos.y + p.size.y / 2);
    };
    for (const auto& look : o.looks)
        for (const auto& p : look.parts) add(p);
    for (const auto& p : o.parts) add(p);
    // Limits still inside out mean that the object has no pictures. A 100 by 100 box around its
    // origin then stands in, so the sparkles still get sensible corners.
    if (x0 > x1) return {-50, -50, 100, 100};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The result is never below 0, even if every part has a negative order. Sparkles go one above it,
// in front of all the object's pictures.
int TopOrder(const LocationSceneObject& o) {
    int top = 0;
    for (const auto& look : o.looks)
        for (const auto& p : look.parts) top = std::max(top, p.order);
    for (const auto& p : o.parts) top = std::max(top, p.order);
    return top;
}

UpgradeLookVisual* AddSparkles(const LocationSceneObject& o, GameObject* parent) {
    GameObject* fx = Child("Sparkles", parent);
    const engine::Rect b = Bounds(o);
    // The points are set a little off the true corners so that the burst looks uneven. For a box
    // from (0, 0) to (200, 100) they are (0, 100), (200, 80), (30, 0) and (180, 25).
    const Vector2 corners[] = {{b.xMin(), b.yMax()}, {b.xMax(), b.yMax() - b.height * 0.2f}, {b.xMin() + b.width * 0.15f, b.yMin()},
                               {b.xMax() - b.width * 0.1f, b.yMin() + b.height * 0.25f}};
    int i = 0;
    for (const Vector2 c : corners) {
        LocationScenePart p;
        p.glyph = kSparkleGlyph;
        p.pos = c;
        p.size = {kSparkleSize, kSparkleSize};
        p.order = TopOrder(o) + 1;
        AddPart(p, fx, i++);
    }
    auto* visual = fx->AddComponent<UpgradeLookVisual>();
    // Collect comes after the glyphs are added, the same order as for looks and repair parts.
    visual->Collect();
    fx->SetActive(false);
    return visual;
}

void AddSparkleCurves(AnimatorState& state) {
    // Key times run from 0 to 1 in every curve here, whatever the state's length. Alpha starts and
    // ends at 0, so the burst leaves nothing visible behind.
    state.curves.push_back({"fx.alpha", AnimationCurve::Linear({{0, 0}, {0.25f, 1}, {0.8f, 1}, {1, 0}})});
    state.curves.push_back({"fx.scale", AnimationCurve::Linear({{0, 0.4f}, {0.5f, 1.2f}, {1, 1.5f}})});
    state.curves.push_back({"fx.rotation", AnimationCurve::Linear({{0, 0}, {1, 40}})});
}

// Links the curves named prefix.alpha, prefix.scale and prefix.rotation to one visual;
// "look1.alpha", for example, drives the visual bound as "look1". The lambdas hold a Ref and check
// it, so a value that arrives after the visual is gone is dropped.
void BindVisual(engine::Animator* animator, const std::string& prefix, UpgradeLookVisual* visual) {
    engine::Ref<UpgradeLookVisual> ref(visual);
    animator->BindProperty(prefix + ".alpha", [ref](float v) {
        if (auto* l = ref.get()) l->SetAlpha(v);
    });
    animator->BindProperty(prefix + ".scale", [ref](float v) {
        if (auto* l = ref.get()) l->SetScale(v);
    });
    animator->BindProperty(prefix + ".rotation", [ref](float v) {
        if (auto* l = ref.get()) l->SetRotation(v);
    });
}

std::shared_ptr<const engine::AnimatorController> TapController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "UpgradeInteractive";
    c->parameters = {{"interactive", engine::AnimatorParameterType::Bool}, {"play", engine::AnimatorParameterType::Trigger}};
    AnimatorState idle;
    idle.name = LocationUpgradesBuilder::IdleState;
    idle.loop = true;
    AnimatorState tap;
    tap.name = "Tap";
    tap.length = kTapLength;
    // The punch begins and ends at 1, so the look returns to its normal size after swelling to
    // 1.15 and dipping to 0.96.
    tap.curves.push_back({"punch", AnimationCurve::Linear({{0, 1}, {0.3f, 1.15f}, {0.6f, 0.96f}, {1, 1}})});
    c->states = {idle, tap};
    c->defaultState = idle.name;
    engine::AnimatorTransition toTap;
    toTap.to = "Tap";
    // The "play" trigger starts the tap; the way back has no condition and waits for the end of
    // the clip.
    toTap.conditions = {{engine::AnimatorConditionMode::If, "play", 0}};
    engine::AnimatorTransition back;
    back.from = "Tap";
    back.to = idle.name;
    back.hasExitTime = true;
    c->transitions = {toTap, back};
    return c;
}

// One state per animated look: the looks that leave the view fade and shrink, the new one pops in.
std::shared_ptr<const engine::AnimatorController> CellController(const LocationSceneObject& o) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = o.name;
    AnimatorState idle;
    idle.name = LocationUpgradesBuilder::IdleState;
    idle.loop = true;
    c->states.push_back(idle);
    for (const auto& look : o.looks) {
        if (!Plays(look.anim)) continue;
        // The clip is built around the step into this state. With look 0 in state 0 and look 1 in
        // states 1 and 2, look 1 arrives at 1, so its clip fades look 0 out and pops look 1 in.
        const int arrives = LowestState(look.flags);
        AnimatorState state;
        state.name = EUpgradeObjectAnimTypeExtension::StateName(look.anim);
        state.length = LocationUpgradesBuilder::ClipLength(o, state.name);
        for (size_t m = 0; m < o.looks.size(); ++m) {
            const auto& other = o.looks[m];
            // A look that arrives at state 0 has no state before it, so nothing is faded out in
            // its clip.
            const bool before = arrives > 0 && EUpgradeItemFlagExtension::Contains(other.flags, static_cast<EUpgradeState>(arrives - 1));
            const bool after = EUpgradeItemFlagExtension::Contains(other.flags, static_cast<EUpgradeState>(arrives));
            // The number is the look's place in the data, and BuildCell binds its visuals under
            // the same names. Changing the order or the naming in one place only would cut the
            // curves off from their looks.
            const std::string key = "look" + std::to_string(m);
            // A look shown both before and after the step, or in neither, gets no curve and is
            // left alone. The new look stays hidden until 0.3, when the old one has almost faded.
            if (!before && after) {
                state.curves.push_back({key + ".alpha", AnimationCurve::Linear({{0, 0}, {0.3f, 0}, {0.55f, 1}, {1, 1}})});
                state.curves.push_back(
                    {key + ".scale", AnimationCurve::Linear({{0, 0.2f}, {0.3f, 0.2f}, {0.62f, 1.16f}, {0.8f, 0.96f}, {1, 1}})});
            } else if (before && !after) {
                state.curves.push_back({key + ".alpha", AnimationCurve::Linear({{0, 1}, {0.32f, 0}, {1, 0}})});
                state.curves.push_back({key + ".scale", AnimationCurve::Linear({{0, 1}, {0.32f, 0.8f}, {1, 0.8f}})});
            }
        }
        AddSparkleCurves(state);
        c->states.push_back(std::move(state));
    }
    c->defaultState = idle.name;
    // Index 0 is the idle state, so the loop starts at 1. Each clip falls back to idle when it
    // ends; no transition leads into a clip, so it has to be started by its state name.
    for (size_t i = 1; i < c->states.size(); ++i) {
        engine::AnimatorTransition back;
        back.from = c->states[i].name;
        back.to = idle.name;
        back.hasExitTime = true;
        c->transitions.push_back(back);
    }
    return c;
}

std::shared_ptr<const engine::AnimatorController> RepairController(const LocationSceneObject& o) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = o.name;
    AnimatorState idle;
    idle.name = LocationUpgradesBuilder::IdleState;
    idle.loop = true;
    AnimatorState repair;
    repair.name = o.animName;
    repair.length = LocationUpgradesBuilder::ClipLength(o, o.animName);
    // The object stays solid while it shakes, up to 0.55, and then fades out and shrinks to half
    // size. The "self" prefix is the one BuildRepair binds.
    repair.curves.push_back({"self.alpha", AnimationCurve::Linear({{0, 1}, {0.55f, 1}, {1, 0}})});
    repair.curves.push_back({"self.scale", AnimationCurve::Linear({{0, 1}, {0.2f, 1.1f}, {0.55f, 1.04f}, {1, 0.5f}})});
    repair.curves.push_back(
        {"self.rotation", AnimationCurve::Linear({{0, 0}, {0.1f, -8}, {0.2f, 8}, {0.3f, -6}, {0.4f, 6}, {0.5f, 0}, {1, 0}})});
    AddSparkleCurves(repair);
    c->states = {idle, repair};
    c->defaultState = idle.name;
    engine::AnimatorTransition back;
    back.from = repair.name;
    back.to = idle.name;
    back.hasExitTime = true;
    c->transitions = {back};
    return c;
}

// Maps the hash of each state name to its clip length, using the same names and lengths as the
// controllers. A repair object has one entry; looks that share an animation share an entry.
AnimationClipsDictionary Clips(const LocationSceneObject& o) {
    AnimationClipsDictionary clips;
    if (o.kind == LocationSceneObject::Kind::Repair) {
        clips[engine::AnimatorController::StringToHash(o.animName)] = LocationUpgradesBuilder::ClipLength(o, o.animName);
        return clips;
    }
    for (const auto& look : o.looks)
        if (Plays(look.anim)) {
            const std::string name = EUpgradeObjectAnimTypeExtension::StateName(look.anim);
            clips[engine::AnimatorController::StringToHash(name)] = LocationUpgradesBuilder::ClipLength(o, name);
        }
    return clips;
}

// An object without tap data gets neither a collider nor a raycaster.
void AddTap(const LocationSceneObject& o, GameObject* root) {
    if (!o.tap.present) return;
    auto* raycaster = root->AddComponent<UpgradeCellRaycaster>();
    engine::Collider2D* collider = nullptr;
    // A positive radius picks a circle, so 50 design pixels give a radius of 0.5; otherwise the
    // box size is used.
    if (o.tap.radius > 0) {
        auto* circle = root->AddComponent<engine::CircleCollider2D>();
        circle->radius = o.tap.radius / LocationUpgradesBuilder::PixelsPerUnit;
        collider = circle;
    } else {
        auto* box = root->AddComponent<engine::BoxCollider2D>();
        box->size = World(o.tap.size);
        collider = box;
    }
    raycaster->_colliders = {engine::Ref<engine::Collider2D>(collider)};
    raycaster->_position = o.tap.side;
    // The bubble's point is a child of the object, so it moves along with it.
    raycaster->_point = engine::Ref<engine::Transform>(Child("BubblePoint", root, o.tap.point)->transform());
}

// The real object of a cell: its looks, animator, tap target and sparkles.
GameObject* BuildCell(const LocationSceneObject& o, GameObject* parent) {
    GameObject* root = GameObject::Create(o.name, parent);
    // The object stays inactive until its fields, looks and animators are all set, and is switched
    // on as the last step.
    root->SetActive(false);
    auto* cell = root->AddComponent<UpgradeItemCell>();
    cell->_upgradeId = o.slot;
    cell->_dependsOnItems = o.dependsOn;
    cell->_animationClipsDictionary = Clips(o);
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(CellController(o));
    cell->_animator = engine::Ref<engine::Animator>(animator);
    for (size_t m = 0; m < o.looks.size(); ++m) {
        const auto& look = o.looks[m];
        // Looks, visuals and list entries are made in data order, and that index is part of the
        // curve names. Each look starts switched off.
        GameObject* lookGo = Child("Look" + std::to_string(m), root);
        AddParts(look.parts, lookGo);
        auto* visual = lookGo->AddComponent<UpgradeLookVisual>();
        visual->Collect();
        BindVisual(animator, "look" + std::to_string(m), visual);
        UpgradeObjectWithFlag entry;
        entry.Object = engine::Ref<GameObject>(lookGo);
        entry.Flag = look.flags;
        entry.AnimType = look.anim;
        if (look.interactive) {
            auto* tapAnimator = lookGo->AddComponent<engine::Animator>();
            tapAnimator->SetController(TapController());
            // The punch has its own animator on the look, apart from the cell's animator, which
            // drives alpha, scale and rotation.
            engine::Ref<UpgradeLookVisual> ref(visual);
            tapAnimator->BindProperty("punch", [ref](float v) {
                if (auto* l = ref.get()) l->SetPunch(v);
            });
            tapAnimator->set_enabled(false);
            auto* interactive = lookGo->AddComponent<UpgradeInteractiveController>();
            interactive->_animator = engine::Ref<engine::Animator>(tapAnimator);
            entry.Interactive = engine::Ref<UpgradeInteractiveController>(interactive);
        }
        lookGo->SetActive(false);
        cell->_upgradesWithFlags.push_back(entry);
    }
    BindVisual(animator, "fx", AddSparkles(o, root));
    AddTap(o, root);
    animator->set_enabled(false);
    // This runs after every child exists, since children added later would miss the layer. Build's
    // own pass cannot cover this object, which is made from the template.
    root->SetLayerRecursively(LocationUpgradesBuilder::LocationLayer);
    root->SetActive(true);
    return root;
}

// A repair object is built in full straight away, with no template, and joins the view's list like
// the placeholders do.
void BuildRepair(const LocationSceneObject& o, GameObject* parent, LocationUpgradesViewController* view) {
    GameObject* go = Child(o.name, parent, o.pos, o.z);
    auto* repair = go->AddComponent<UpgradeRepairObject>();
    repair->_upgradeId = o.slot;
    repair->_dependsOnItems = o.dependsOn;
    repair->_animationClipsDictionary = Clips(o);
    repair->UpgradeAnim = o.animName;
    repair->OnState = o.onStates;
    repair->AnimState = o.animState;
    // The pictures sit under a child of their own while the sparkles hang on the object itself.
    // The "self" curves can so fade and shrink the pictures without touching the burst.
    GameObject* content = Child("Parts", go);
    AddParts(o.parts, content);
    auto* visual = content->AddComponent<UpgradeLookVisual>();
    // Set before Collect, and only for repair parts; the looks and sparkles keep the default.
    visual->switchesOff = false;
    visual->Collect();
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(RepairController(o));
    BindVisual(animator, "self", visual);
    BindVisual(animator, "fx", AddSparkles(o, go));
    animator->set_enabled(false);
    repair->_animator = engine::Ref<engine::Animator>(animator);
    view->_upgradeItemCells.emplace_back(repair);
}

void BuildPlaceholder(const std::shared_ptr<const LocationSceneData>& data, size_t index, const std::string& path,
                      GameObject* parent, LocationUpgradesViewController* view) {
    const LocationSceneObject& o = data->objects[index];
    GameObject* go = Child(o.name, parent, o.pos, o.z);
    auto* cell = go->AddComponent<UpgradeItemCell>();
    cell->_upgradeId = o.slot;
    cell->_dependsOnItems = o.dependsOn;
    cell->_animationClipsDictionary = Clips(o);
    // The object's name is part of the template path, so names within a location must differ or
    // two placeholders would share a path.
    cell->_templatePath = path + "/" + o.name;
    for (const auto& look : o.looks) {
        UpgradeObjectWithFlag entry;
        entry.Flag = look.flags;
        entry.AnimType = look.anim;
        // The entries carry flags and animation type in the same order as in BuildCell, but no
        // object yet.
        cell->_upgradesWithFlags.push_back(entry);
    }
    // The real object is made from the data on first need; the data lives as long as a template.
    engine::Runtime::Current().Assets().RegisterPrefab(cell->_templatePath, [data, index](GameObject* p) {
        return BuildCell(data->objects[index], p);
    });
    view->_upgradeItemCells.emplace_back(cell);
}

// Per slot and step, the longest clip its objects play arriving at that state.
std::vector<float> StepLengths(const LocationSceneData& data, EUpgradeItem slot) {
    std::vector<float> lengths(4, 0.f);
    for (const auto& o : data.objects) {
        if (o.slot != slot) continue;
        // Entry to - 1 holds the step into state to, so the step from 0 to 1 is entry 0. Objects
        // of other slots are skipped, and a step where nothing plays stays 0.
        for (int to = 1; to <= 4; ++to) {
            float length = 0;
            if (o.kind == LocationSceneObject::Kind::Repair) {
                if (static_cast<int>(o.animState) == to) length = LocationUpgradesBuilder::ClipLength(o, o.animName);
            } else {
                // Looks for the first look that is in this state but not in the one before. A look
                // in states 1 and 2 counts for step 1 and not for step 2. The search stops at that
                // look even if it has no clip, which leaves the length at 0.
                for (const auto& look : o.looks)
                    if (EUpgradeItemFlagExtension::Contains(look.flags, static_cast<EUpgradeState>(to)) &&
                        !EUpgradeItemFlagExtension::Contains(look.flags, static_cast<EUpgradeState>(to - 1))) {
                        if (Plays(look.anim))
                            length = LocationUpgradesBuilder::ClipLength(o, EUpgradeObjectAnimTypeExtension::StateName(look.anim));
                        break;
                    }
            }
            // The longest object sets the step: clips of 1.0 and 1.2 seconds give 1.2.
            lengths[static_cast<size_t>(to - 1)] = std::max(lengths[static_cast<size_t>(to - 1)], length);
        }
    }
    return lengths;
}

}  // namespace

float LocationUpgradesBuilder::DefaultClipLength(EUpgradeObjectAnimType type) {
    // Every type other than DeployObject gets the upgrade length, including those that play no
    // clip.
    return type == EUpgradeObjectAnimType::DeployObject ? DeployLength : UpgradeLength;
}

float LocationUpgradesBuilder::ClipLength(const LocationSceneObject& object, const std::string& state) {
    // A length given in the data wins, and the first entry with the name is taken. After that a
    // repair object gets its own default whatever the state is called.
    for (const auto& [name, length] : object.clips)
        if (name == state) return length;
    if (object.kind == LocationSceneObject::Kind::Repair) return RepairLength;
    return state == EUpgradeObjectAnimTypeExtension::DeployObjectName ? DeployLength : UpgradeLength;
}

GameObject* LocationUpgradesBuilder::Build(const std::shared_ptr<const LocationSceneData>& data, const std::string& path,
                                           GameObject* parent) {
    if (!data) return nullptr;
    // Takes what follows the last slash, so "places/garden" gives "garden". Without a slash npos +
    // 1 wraps to 0 and the whole path is the name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    GameObject* root = GameObject::Create(name, parent);
    root->SetActive(false);
    auto* view = root->AddComponent<LocationUpgradesViewController>();
    view->_locationIndex = data->location;
    GameObject* backdrop = Child("Backdrop", root);
    AddParts(data->backdrop, backdrop);
    // Cells join the view's list in the order of the data, with repair and upgrade objects mixed.
    for (size_t i = 0; i < data->objects.size(); ++i) {
        if (data->objects[i].kind == LocationSceneObject::Kind::Repair)
            BuildRepair(data->objects[i], root, view);
        else
            BuildPlaceholder(data, i, path, root, view);
    }
    // The order matters: the index is both the slot's enum value and the place in the data's list
    // of lengths.
    std::vector<float>* lists[] = {&view->_animsLength0List, &view->_animsLength1List, &view->_animsLength2List,
                                   &view->_animsLength3List, &view->_animsLength4List};
    for (int s = 0; s < 5; ++s) {
        const auto slot = static_cast<EUpgradeItem>(s);
        // A list given in the data replaces the computed one as a whole. A missing or empty one
        // falls back to StepLengths.
        const bool given = static_cast<size_t>(s) < data->animLengths.size() && !data->animLengths[static_cast<size_t>(s)].empty();
        *lists[s] = given ? data->animLengths[static_cast<size_t>(s)] : StepLengths(*data, slot);
    }
    // Covers the backdrop, placeholders and repair objects, all of which exist by now.
    root->SetLayerRecursively(LocationLayer);
    return root;
}

}  // namespace game
