/*
 * Keeps what the developer tabs can show, panel callbacks and named actions, and draws it with
 * ImGui at the end of each frame while the overlay is active. OnWake sets up the canvas, the
 * drawing context and the frame hook; the hook calls DrawOverlay, which draws either the small
 * open button or the whole panel, and then the extra windows. The canvas shows nothing itself but
 * stops touches under the open panel. Registration works in every build, while the drawing half is
 * empty without developer tools.
 */
#include "game/dev/GUIDevController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/dev/DevOverlayContext.h"
#include "game/dev/GUIExtensions.h"

#if BRINDLEMOOR_DEV_TOOLS
#include <imgui.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GameConfig.h"
#include "game/core/ApplicationController.h"
#include "game/dev/BuildPipelineSettingsConfig.h"
#include "game/dev/DevLogConsole.h"
#include "game/dev/DevProperties.h"
#include "game/screens/IScreen.h"
#include "game/shop/AdsController.h"
#include "game/shop/ApplovinAdsManager.h"
#include "platform/ads/LocalAdNetwork.h"
#endif

namespace game {

GUIDevController::GUIDevController() = default;

GUIDevController::~GUIDevController() {
#if BRINDLEMOOR_DEV_TOOLS
    // The hook's callback holds `this`, so it must go before the object does; at shutdown the
    // runtime may already be gone, and then there is nothing to remove it from.
    if (_frameHook && engine::Runtime::HasCurrent()) engine::Runtime::Current().RemovePhaseHook(_frameHook);
#endif
}

// Registers a panel's drawing under a tab. A known key gets the new callback in its old place, so
// the panel does not jump. That case needs no update flag, because the cached order holds keys and
// not callbacks.
void GUIDevController::AddDevMethod(EDevGroup devGroup, const std::string& key, DevMethod callback) {
    auto& methods = _devGroupsMethods[devGroup];
    for (auto& [k, fn] : methods) {
        if (k == key) {
            fn = std::move(callback);
            return;
        }
    }
    methods.emplace_back(key, std::move(callback));
    _updateDevMethods = true;
}

// Unknown groups and keys are ignored, so removing twice does no harm.
void GUIDevController::RemoveDevMethod(EDevGroup devGroup, const std::string& key) {
    auto it = _devGroupsMethods.find(devGroup);
    if (it == _devGroupsMethods.end()) return;
    auto& methods = it->second;
    auto found = std::find_if(methods.begin(), methods.end(), [&](const auto& e) { return e.first == key; });
    if (found == methods.end()) return;
    methods.erase(found);
    _updateDevMethods = true;
}

bool GUIDevController::HasDevMethod(EDevGroup devGroup, const std::string& key) const {
    auto it = _devGroupsMethods.find(devGroup);
    if (it == _devGroupsMethods.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const auto& e) { return e.first == key; });
}

std::vector<std::string> GUIDevController::DevKeys(EDevGroup devGroup) const {
    std::vector<std::string> keys;
    auto it = _devGroupsMethods.find(devGroup);
    if (it != _devGroupsMethods.end())
        for (auto& e : it->second) keys.push_back(e.first);
    return keys;
}

// Runs the callbacks of one tab in the order of registration. The cached keys belong to a single
// tab, so a change of tab has to raise the update flag, as SelectGroup does.
void GUIDevController::DrawDevActions(EDevGroup devGroup) {
    auto it = _devGroupsMethods.find(devGroup);
    if (it == _devGroupsMethods.end()) return;
    // The drawing order is kept between passes and made again only after a change.
    if (_updateDevMethods) {
        _devKeys = DevKeys(devGroup);
        _updateDevMethods = false;
    }
    const std::vector<std::string> keys = _devKeys;
    // A callback may add or remove panels while it runs, so the loop goes over a copy of the keys
    // and looks each one up again. A key removed in the meantime is skipped, and a new one appears
    // in the next pass.
    for (const auto& key : keys) {
        auto& methods = it->second;
        auto found = std::find_if(methods.begin(), methods.end(), [&](const auto& e) { return e.first == key; });
        if (found == methods.end()) continue;
        if (!found->second) {
            // An empty callback is dropped; the rest of the group comes back next pass.
            methods.erase(found);
            _updateDevMethods = true;
            return;
        }
        // Runs a copy, since the callback may replace or remove its own entry and would otherwise
        // destroy the function that is being executed.
        auto fn = found->second;
        fn();
    }
}

// Names are unique across all tabs, not within one: adding a known name under another tab moves
// the action there and keeps its place in the list.
void GUIDevController::AddDevAction(EDevGroup devGroup, DevAction action) {
    for (auto& [group, a] : _devActions)
        if (a.name == action.name) {
            group = devGroup;
            a = std::move(action);
            return;
        }
    _devActions.emplace_back(devGroup, std::move(action));
}

void GUIDevController::RemoveDevAction(const std::string& name) {
    std::erase_if(_devActions, [&](const auto& e) { return e.second.name == name; });
}

// The pointer leads into the action list, so do not keep it across a call that adds or removes
// actions. Null when the name is unknown.
const GUIDevController::DevAction* GUIDevController::FindDevAction(const std::string& name) const {
    for (auto& [group, a] : _devActions)
        if (a.name == name) return &a;
    return nullptr;
}

std::vector<std::string> GUIDevController::DevActionNames(EDevGroup devGroup) const {
    std::vector<std::string> names;
    for (auto& [group, a] : _devActions)
        if (group == devGroup) names.push_back(a.name);
    return names;
}

// Runs a named action for a button or another caller. `why` is written only on failure. An action
// without an `enabled` test counts as enabled; one whose test says no is refused here too, not
// just greyed out in the panel.
bool GUIDevController::RunDevAction(const std::string& name, std::string& why) {
    const DevAction* action = FindDevAction(name);
    if (!action || !action->run) {
        why = "no developer action '" + name + "'";
        return false;
    }
    if (action->enabled && !action->enabled()) {
        why = "the developer action '" + name + "' is off now";
        return false;
    }
    // The action may replace its own registration: run a copy.
    DevMethod run = action->run;
    engine::Log::Info("GUIDevController -> RunDevAction -> name = '{0}'", name);
    run();
    return true;
}

bool GUIDevController::Toggle(const std::string& label, bool value) { return GUIExtensions::PrintBoolToggle(label, value); }

// The index serves the tab grid and the enum value serves the lookups, so the two must change
// together. The flag drops the cached keys of the previous tab.
void GUIDevController::SelectGroup(EDevGroup group) {
    _currentGroupId = GUIExtensions::GetEnumIndex(group);
    _currentGroup = group;
    _updateDevMethods = true;
}

#if BRINDLEMOOR_DEV_TOOLS

void GUIDevController::OnWake() {
    SceneComponentSingleton::OnWake();
    // A second copy stops here, before it could build another canvas or add another frame hook.
    if (!IsInstance()) return;
    SetDontDestroy();
    // No run is inside an editor: the overlay follows the device rules.
    _isActive = false;
    BuildCanvas();
    AddDevMethod(EDevGroup::DEV, IScreen::NewGuidText(), [this] { DrawDev(); });
    // Made before SetIsActive and before the frame hook, both of which use it.
    _context = std::make_unique<DevOverlayContext>(NativeWidth, NativeHeight);
    DevLogConsole::Instance().Start();
    auto* settings = BuildPipelineSettingsConfig::Instance();
    // The build setting wins; the marker file is looked at only when the setting is off or absent.
    // The next line passes the result on, so a build with the setting on also creates the file if
    // it is missing.
    const bool enable = settings && settings->DevUI() ? true : DevProperties::CheckEnableByDefaultFile();
    DevProperties::SetIsEnableByDefault(enable);
    SetIsActive(enable);
    _version = BuildPipelineSettingsConfig::SafeFullVersion();
    _frameHook = engine::Runtime::Current().AddPhaseHook(engine::FramePhase::EndOfFrame, [this] {
        if (enabled() && gameObject() && gameObject()->activeInHierarchy()) DrawOverlay();
    });
}

// Builds the canvas that goes with the open panel. It starts hidden, and SetIsVisible later
// switches the canvas and its object together.
void GUIDevController::BuildCanvas() {
    auto* canvasRect = engine::RectTransform::Create("UICanvas", gameObject());
    canvasRect->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    _devCanvasPanel = canvasRect->gameObject();
    _devCanvas = _devCanvasPanel->AddComponent<engine::Canvas>();
    _devCanvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    _devCanvas->sortingOrder = 10000;
    _devCanvasPanel->AddComponent<engine::CanvasScaler>();
    // Touches under the open panel stop here instead of reaching the game.
    auto* blocker = engine::RectTransform::Create("BlockerUI", _devCanvasPanel);
    // Covers the same share of the screen as the panel: a panel 150 wide in a native width of 200
    // would block the left 75 percent and leave the rest to the game.
    blocker->SetLayout({0, 0}, {PanelWidth / NativeWidth, 1}, {0, 0}, {0, 0});
    auto* image = blocker->gameObject()->AddComponent<engine::Image>();
    image->color = engine::Color(0, 0, 0, 0);
    // The image is fully transparent, so only this flag makes it catch touches.
    image->raycastTarget = true;
    _devCanvas->set_enabled(false);
    _devCanvasPanel->SetActive(false);
}

void GUIDevController::OnEnable() {}

void GUIDevController::OnDisable() {
    if (_context) _context->Clear();
}

// Switches the whole overlay, and the application's dev user flag with it. Switching off also
// closes the panel and clears the picture, which would otherwise stay on the screen because no
// further pass replaces it. Switching on leaves the visibility alone, so the open button normally
// comes first.
void GUIDevController::SetIsActive(bool value) {
    set_enabled(value);
    _isActive = value;
    if (!value) SetIsVisible(false);
    if (auto* app = ApplicationController::Instance()) app->IsDevUser = value;
    if (!value && _context) _context->Clear();
}

void GUIDevController::SetIsVisible(bool value) {
    _isVisible = value;
    if (_devCanvas) _devCanvas->set_enabled(value);
    if (_devCanvasPanel) _devCanvasPanel->SetActive(value);
}

// Sets the look once, on the first pass. It writes to the style of the current ImGui context, so
// MakeCurrent must come before it. The flag is raised at the start, so a missing skin is not
// looked for in every pass.
void GUIDevController::ApplySkin() {
    if (_skinApplied) return;
    _skinApplied = true;
    ImGuiStyle& style = ImGui::GetStyle();
    ImGui::StyleColorsDark(&style);
    style.WindowRounding = 0;
    style.WindowPadding = ImVec2(6, 6);
    style.FramePadding = ImVec2(4, 3);
    style.ItemSpacing = ImVec2(4, 4);
    style.ScrollbarSize = 10;
    // The skin is a data asset; without it the library's own look stays.
    const nlohmann::json* skin = engine::Runtime::Current().Assets().LoadJson(GUI_SKIN_PATH);
    if (!skin || !skin->is_object()) return;
    // A missing or non-numeric entry gives the fallback, and others are limited to 0 to 64: a
    // frameRounding of 100 becomes 64, and no entry gives 2.
    auto number = [&](const char* key, float fallback) {
        auto it = skin->find(key);
        return it != skin->end() && it->is_number() ? std::clamp(it->get<float>(), 0.f, 64.f) : fallback;
    };
    // Takes exactly four numbers, each limited to 0 to 1. They are gathered first and stored only
    // when all four are good, so a broken entry leaves the slot's colour whole.
    auto colour = [&](const char* key, ImGuiCol slot) {
        auto it = skin->find(key);
        if (it == skin->end() || !it->is_array() || it->size() != 4) return;
        float c[4];
        for (size_t i = 0; i < 4; ++i) {
            if (!(*it)[i].is_number()) return;
            c[i] = std::clamp((*it)[i].get<float>(), 0.f, 1.f);
        }
        style.Colors[slot] = ImVec4(c[0], c[1], c[2], c[3]);
    };
    _context->SetFontSize(number("fontSize", 13));
    style.FrameRounding = number("frameRounding", 2);
    style.GrabRounding = style.FrameRounding;
    colour("text", ImGuiCol_Text);
    colour("window", ImGuiCol_WindowBg);
    colour("box", ImGuiCol_ChildBg);
    colour("button", ImGuiCol_Button);
    colour("buttonHovered", ImGuiCol_ButtonHovered);
    colour("buttonActive", ImGuiCol_ButtonActive);
    colour("frame", ImGuiCol_FrameBg);
    colour("check", ImGuiCol_CheckMark);
    colour("header", ImGuiCol_Header);
    colour("headerHovered", ImGuiCol_HeaderHovered);
    colour("separator", ImGuiCol_Separator);
}

// Draws one pass. What opens a pass must be closed again even when a control throws, so the calls
// that end it stand after the catch blocks.
void GUIDevController::DrawOverlay() {
    if (!_isActive || !_context) return;
    _context->MakeCurrent();
    ApplySkin();
    _context->BeginFrame(engine::Runtime::Current().TimeData().unscaledDeltaTime);
    GUIExtensions::BeginPass();
    try {
        // The console and the debugger do not depend on the panel, so they stay on the screen when
        // it is closed.
        if (!_isVisible) DrawOpenButton();
        else DrawPanel();
        if (_consoleOpen) DrawConsole();
        if (_mediationOpen) DrawMediationDebugger();
    } catch (const std::exception& e) {
        // A control that throws ends this pass only.
        _context->Recover();
        engine::Log::Exception(e, "GUIDevController -> DrawOverlay");
    } catch (...) {
        _context->Recover();
        engine::Log::Exception("unknown exception", "GUIDevController -> DrawOverlay");
    }
    GUIExtensions::EndPass();
    _context->EndFrame();
    // A pass that threw counts as well. Script commands wait for this number to change, so it goes
    // up only once the frame is finished.
    ++_passes;
}

void GUIDevController::DrawOpenButton() {
    const ImVec2 pos(_buttonPosX, _buttonPosY), size(_openButtonSize.x, _openButtonSize.y);
    ImGui::SetNextWindowPos(pos);
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("##DevOpen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoFocusOnAppearing);
    const bool pressed = GUIExtensions::Button("##open", size.x);
    ImGui::SetCursorPos(ImVec2(0, 0));
    ImDrawList* draw = ImGui::GetWindowDrawList();
    ImFont* font = ImGui::GetFont();
    const float unit = ImGui::GetFontSize() / ImGui::GetFont()->FontSize;
    // Centres a text in a box: in a box 100 wide, a text 60 wide starts 20 from the left. The draw
    // list takes screen positions and not window ones, which is why callers add `pos`. Bold is
    // made by drawing the text again 0.4 units to the right.
    auto centred = [&](const std::string& text, float fontSize, ImVec2 at, ImVec2 box, ImU32 colour, bool bold) {
        const float s = fontSize;
        const ImVec2 measured = font->CalcTextSizeA(s, box.x, 0, text.c_str());
        const ImVec2 p(at.x + (box.x - measured.x) / 2, at.y + (box.y - measured.y) / 2);
        draw->AddText(font, s, p, colour, text.c_str());
        if (bold) draw->AddText(font, s, ImVec2(p.x + 0.4f, p.y), colour, text.c_str());
    };
    (void)unit;
    // The balance slightly below the middle, the version in a thin strip at the top.
    centred(GameConfig::BalanceName(), 12, ImVec2(pos.x, pos.y + size.y * 0.125f), size, IM_COL32_WHITE, false);
    centred(_version, 11, ImVec2(pos.x, pos.y + 2), ImVec2(size.x, size.y / 2.7f),
            ImGui::GetColorU32(ImVec4(1, 0.19f, 0.18f, 1)), true);
    ImGui::End();
    ImGui::PopStyleVar(2);
    // Acted on after the window is closed and the styles are popped, so the panel first shows in
    // the next pass.
    if (pressed) SetIsVisible(true);
}

// Draws the fixed controls, the tabs, the tab's panels and then its named actions. "Close" and
// "Disable" are only noted while drawing and take effect after the window has ended.
void GUIDevController::DrawPanel() {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(PanelWidth, PanelHeight));
    ImGui::Begin("##DevPanel", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_AlwaysVerticalScrollbar | ImGuiWindowFlags_NoBringToFrontOnFocus);
    // The overlay's own controls.
    GUIExtensions::BeginBox();
    const bool close = GUIExtensions::Button("Close");
    GUIExtensions::SameRow();
    const bool disable = GUIExtensions::Button("Disable");
    bool byDefault = DevProperties::IsEnableByDefault();
    // The toggle flips the local copy, and the setter then stores the new value and creates or
    // removes the marker file.
    if (GUIExtensions::PrintBoolToggle("Enable by default", byDefault)) DevProperties::SetIsEnableByDefault(byDefault);
    GUIExtensions::EndBox();
    // The tabs.
    GUIExtensions::BeginBox();
    const int picked = GUIExtensions::SelectionGrid("", _currentGroupId, GUIExtensions::GetEnumNames<EDevGroup>(), 3);
    // A negative result means that no tab was picked in this pass.
    if (picked >= 0) SelectGroup(GUIExtensions::GetEnumValue<EDevGroup>(picked));
    GUIExtensions::EndBox();
    try {
        DrawDevActions(_currentGroup);
        // The group's named actions, a button each.
        std::string why;
        // The names are a copy and each action is found anew, because a button pressed earlier in
        // the loop may have changed the list.
        for (const auto& name : DevActionNames(_currentGroup)) {
            const DevAction* action = FindDevAction(name);
            if (!action) continue;
            GUIExtensions::SetEnabled(!action->enabled || action->enabled());
            if (GUIExtensions::Button(action->label.empty() ? action->name : action->label)) RunDevAction(name, why);
            // Set back at once, or a disabled action would grey out the controls drawn after it.
            GUIExtensions::SetEnabled(true);
        }
    } catch (...) {
        // Begin needs its End even when a panel throws; the exception then goes on to DrawOverlay,
        // which logs it.
        ImGui::End();
        throw;
    }
    ImGui::End();
    if (close) SetIsVisible(false);
    if (disable) SetIsActive(false);
}

void GUIDevController::DrawDev() {
    GUIExtensions::BeginBox();
    if (GUIExtensions::Button("Log console")) _consoleOpen = !_consoleOpen;
    GUIExtensions::EndBox();
    GUIExtensions::BeginBox(false);
    const bool raise = GUIExtensions::Button("Exception");
    GUIExtensions::SameRow();
    if (GUIExtensions::Button("Message")) engine::Log::Exception("TEST", "GUIDevController -> DrawDev");
    GUIExtensions::EndBox();
    // Thrown only after the boxes are closed. It passes through DrawPanel to DrawOverlay, so the
    // rest of the panel is missing for one pass and the overlay goes on. "Message" just logs and
    // throws nothing.
    if (raise) throw std::runtime_error("TEST");
}

void GUIDevController::DrawConsole() {
    // The window starts in the lower 45 percent of the screen. The position applies only when it
    // appears, so it can be moved afterwards.
    ImGui::SetNextWindowPos(ImVec2(0, NativeHeight * 0.55f), ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(ImVec2(NativeWidth, NativeHeight * 0.45f), ImGuiCond_Appearing);
    bool open = true;
    ImGui::Begin("Log console", &open, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse);
    auto& console = DevLogConsole::Instance();
    if (GUIExtensions::Button("Clear")) console.Clear();
    GUIExtensions::SameRow();
    if (GUIExtensions::Button("Close console")) open = false;
    // The lines scroll in a child window of their own, so the two buttons stay in reach.
    ImGui::BeginChild("##lines");
    for (const auto& line : console.Lines()) {
        ImVec4 colour(0.85f, 0.85f, 0.85f, 1);
        if (line.level == engine::LogLevel::Warning) colour = ImVec4(1, 0.85f, 0.3f, 1);
        // Tested after the warning and covering all levels from Error up, so more severe lines are
        // red too.
        if (line.level >= engine::LogLevel::Error) colour = ImVec4(1, 0.4f, 0.35f, 1);
        ImGui::PushStyleColor(ImGuiCol_Text, colour);
        // The text goes in as an argument, so a percent sign in a log line is not read as a
        // format.
        ImGui::TextWrapped("%s", line.text.c_str());
        ImGui::PopStyleColor();
    }
    // Scrolls to the end only on request, so someone reading older lines is not pulled away in
    // every pass.
    if (console.TakeScrollRequest()) ImGui::SetScrollHereY(1.f);
    ImGui::EndChild();
    ImGui::End();
    if (!open) _consoleOpen = false;
}

// Shows the state of the ad network and its adapter as text; apart from the close button it
// changes nothing.
void GUIDevController::DrawMediationDebugger() {
    ImGui::SetNextWindowPos(ImVec2(NativeWidth * 0.1f, NativeHeight * 0.3f), ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(ImVec2(NativeWidth * 0.8f, NativeHeight * 0.3f), ImGuiCond_Appearing);
    bool open = true;
    ImGui::Begin("Mediation Debugger", &open, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse);
    // Read from the network and the adapter, never through the facade's questions, which log.
    const auto& network = platform::LocalAdNetwork::Instance();
    BaseAdsAdapter* adapter = AdsController::Adapter();
    const EAdsPlacement at = EAdsPlacement::default_;
    auto yes = [](bool value) { return std::string(value ? "yes" : "no"); };
    GUIExtensions::Label("SDK started: " + yes(ApplovinAdsManager::IsSdkStarted()) + ", key set: " + yes(network.HasSdkKey()));
    // With no adapter the three answers read "no", since the pointer is tested before each
    // question.
    GUIExtensions::Label("Ready: interstitial " + yes(adapter && adapter->CanInterstitial(at)) + ", rewarded " +
                         yes(adapter && adapter->CanReward(at)) + ", banner " + yes(adapter && adapter->CanBanner(at)));
    const auto& fill = network.Settings();
    GUIExtensions::Label("Fill: interstitial " + yes(fill.fillInterstitial) + ", rewarded " + yes(fill.fillRewarded) +
                         ", banner " + yes(fill.fillBanner));
    GUIExtensions::Label("Banner shown: " + yes(network.BannerVisible()));
    const auto& current = network.Current();
    GUIExtensions::Label(std::string("On screen: ") +
                         (!current ? "none"
                                   : current->format == platform::AdFormat::Interstitial ? "interstitial"
                                                                                          : "rewarded"));
    GUIExtensions::Label(std::string("Simulated result: ") + engine::EnumToString(AdsController::EditorAdsResult.Get()));
    if (GUIExtensions::Button("Close debugger")) open = false;
    ImGui::End();
    if (!open) _mediationOpen = false;
}

#else

// Release builds never make an overlay; these keep the type whole for the callers.
void GUIDevController::OnWake() { SceneComponentSingleton::OnWake(); }
void GUIDevController::OnEnable() {}
void GUIDevController::OnDisable() {}
// Does nothing at all here, so the application's dev user flag is not touched either.
void GUIDevController::SetIsActive(bool) {}
void GUIDevController::SetIsVisible(bool) {}
void GUIDevController::DrawOverlay() {}
void GUIDevController::BuildCanvas() {}
void GUIDevController::DrawOpenButton() {}
void GUIDevController::DrawPanel() {}
void GUIDevController::DrawDev() {}
void GUIDevController::DrawConsole() {}
void GUIDevController::DrawMediationDebugger() {}
void GUIDevController::ApplySkin() {}

#endif

}  // namespace game
