/*
 * Draws the overlay's controls through ImGui and keeps a list of what was drawn, so other code can
 * find a control by label. BeginPass resets the shared pass state, the drawing helpers then append
 * to it through Record, and EndPass publishes the list for LastPass and FindControl. The helpers
 * do nothing before BeginPass or after EndPass. Without the developer tools the same functions are
 * stubs that draw nothing and report no click.
 */
#include "game/dev/GUIExtensions.h"

#include "engine/core/StaticValue.h"

#if BRINDLEMOOR_DEV_TOOLS
#include <imgui.h>
#include <imgui_internal.h>
#endif

namespace game {
namespace {

struct PassState {
    bool inPass = false;
    bool enabled = true;
    // Restarts at 0 in each pass, so a control keeps its ImGui id between frames as long as the
    // same number of ids is taken before it.
    int nextId = 0;
    int boxDepth = 0;
    // Filled during the pass, while `last` still holds the finished one, so a lookup made in the
    // middle of drawing sees a complete list.
    std::vector<GUIExtensions::Control> drawing;
    std::vector<GUIExtensions::Control> last;
    std::string scrollTo;
};

engine::StaticValue<PassState> g_state;

PassState& State() { return g_state.Get(); }

#if BRINDLEMOOR_DEV_TOOLS
// Records the item just drawn; labels after "##" are ids only.
void Record(const std::string& label) {
    // Must follow the ImGui item directly, because the rectangle is read from the last item
    // submitted.
    auto& s = State();
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    GUIExtensions::Control c;
    c.label = label;
    c.rect = engine::Rect(min.x, min.y, max.x - min.x, max.y - min.y);
    c.enabled = s.enabled;
    const ImRect clip(ImGui::GetCurrentWindow()->ClipRect);
    const ImVec2 centre((min.x + max.x) / 2, (min.y + max.y) / 2);
    // The centre decides: a control from y 590 to 620 in a window clipped at 600 has its centre at
    // 605 and counts as not visible.
    c.visible = clip.Contains(centre);
    if (!s.scrollTo.empty() && s.scrollTo == label) {
        ImGui::SetScrollHereY(0.5f);
        // The request is used up by the first control with the label; until one is drawn it stays
        // pending over later passes.
        s.scrollTo.clear();
    }
    s.drawing.push_back(std::move(c));
}

// Ids come from a counter, so equal labels in one window stay distinct controls.
struct ScopedId {
    ScopedId() { ImGui::PushID(State().nextId++); }
    ~ScopedId() { ImGui::PopID(); }
};

struct ScopedDisabled {
    bool disabled;
    // The flag is remembered at construction, so the destructor's EndDisabled matches
    // BeginDisabled even if the enabled state changes in between.
    ScopedDisabled() : disabled(!State().enabled) {
        if (disabled) ImGui::BeginDisabled();
    }
    ~ScopedDisabled() {
        if (disabled) ImGui::EndDisabled();
    }
};
#endif

}  // namespace

void GUIExtensions::BeginPass() {
    auto& s = State();
    s.inPass = true;
    s.enabled = true;
    s.nextId = 0;
    s.boxDepth = 0;
    s.drawing.clear();
}

void GUIExtensions::EndPass() {
    auto& s = State();
    s.inPass = false;
    // The swap invalidates pointers from FindControl, as the old list is cleared next; don't hold
    // one across passes.
    s.last.swap(s.drawing);
    s.drawing.clear();
}

bool GUIExtensions::InPass() { return State().inPass; }
const std::vector<GUIExtensions::Control>& GUIExtensions::LastPass() { return State().last; }

const GUIExtensions::Control* GUIExtensions::FindControl(const std::string& label) {
    for (const auto& c : State().last)
        if (c.label == label) return &c;
    return nullptr;
}

void GUIExtensions::ScrollTo(const std::string& label) { State().scrollTo = label; }

bool GUIExtensions::Enabled() { return State().enabled; }
void GUIExtensions::SetEnabled(bool value) { State().enabled = value; }

std::map<std::type_index, std::vector<std::string>>& GUIExtensions::NamesCache() {
    // Adding a type to a std::map leaves references to other entries valid, which lets
    // GetEnumNames return its list by reference.
    static std::map<std::type_index, std::vector<std::string>> cache;
    return cache;
}

#if BRINDLEMOOR_DEV_TOOLS

bool GUIExtensions::Button(const std::string& label, float width) {
    if (!InPass()) return false;
    ScopedId id;
    bool pressed;
    {
        ScopedDisabled disabled;
        pressed = ImGui::Button(label.c_str(), ImVec2(width, 0));
    }
    Record(label);
    return pressed && Enabled();
}

void GUIExtensions::Label(const std::string& text) {
    if (!InPass()) return;
    ImGui::TextUnformatted(text.c_str());
}

void GUIExtensions::SameRow() {
    if (InPass()) ImGui::SameLine();
}

void GUIExtensions::BeginBox(bool withBox) {
    if (!InPass()) return;
    auto& s = State();
    ImGui::PushID(s.nextId++);
    ImGui::BeginGroup();
    if (withBox) ImGui::Separator();
    ++s.boxDepth;
}

void GUIExtensions::EndBox() {
    if (!InPass()) return;
    auto& s = State();
    // An EndBox without an open box is ignored, as an extra EndGroup or PopID would unbalance
    // ImGui's stacks.
    if (s.boxDepth <= 0) return;
    --s.boxDepth;
    ImGui::EndGroup();
    ImGui::PopID();
    // Every box leaves the controls enabled again.
    s.enabled = true;
}

bool GUIExtensions::PrintBoolToggle(const std::string& label, bool& value) {
    // The cast selects the const overload; without it this function would call itself endlessly.
    if (!PrintBoolToggle(label, static_cast<const bool&>(value))) return false;
    value = !value;
    return true;
}

bool GUIExtensions::PrintBoolToggle(const std::string& label, const bool& value) {
    if (!InPass()) return false;
    ScopedId id;
    // Checkbox flips the variable it is given, so it gets a copy and the caller's value stays as
    // it was.
    bool shown = value, clicked;
    {
        ScopedDisabled disabled;
        clicked = ImGui::Checkbox(label.c_str(), &shown);
    }
    Record(label);
    return clicked && Enabled();
}

int GUIExtensions::SelectionGrid(const std::string& label, int selected, const std::vector<std::string>& names,
                                 int columns) {
    if (!InPass()) return -1;
    if (!label.empty()) Label(label);
    ScopedId id;
    // Keeps the division and the modulo below away from zero.
    if (columns < 1) columns = 1;
    int picked = -1;
    // The gaps are taken off before sharing: 350 wide with spacing 8 and 3 columns gives (350 -
    // 16) / 3, about 111 per cell.
    const float width = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x * (columns - 1)) / columns;
    for (size_t i = 0; i < names.size(); ++i) {
        // With 3 columns, cells 1 and 2 join cell 0 on its row and cell 3 starts a new one.
        if (i % static_cast<size_t>(columns) != 0) ImGui::SameLine();
        ImGui::PushID(static_cast<int>(i));
        bool clicked;
        {
            ScopedDisabled disabled;
            clicked = ImGui::Selectable(names[i].c_str(), static_cast<int>(i) == selected, 0, ImVec2(width, 0));
        }
        ImGui::PopID();
        // Cells are recorded under their own names, not the grid's label, so a lookup must use the
        // cell's name.
        Record(names[i]);
        if (clicked && Enabled()) picked = static_cast<int>(i);
    }
    return picked;
}

#else

bool GUIExtensions::Button(const std::string&, float) { return false; }
void GUIExtensions::Label(const std::string&) {}
void GUIExtensions::SameRow() {}
void GUIExtensions::BeginBox(bool) {}
void GUIExtensions::EndBox() {}
bool GUIExtensions::PrintBoolToggle(const std::string&, bool&) { return false; }
bool GUIExtensions::PrintBoolToggle(const std::string&, const bool&) { return false; }
// The -1 makes PrintEnumToggle leave its value alone.
int GUIExtensions::SelectionGrid(const std::string&, int, const std::vector<std::string>&, int) { return -1; }

#endif

}  // namespace game
