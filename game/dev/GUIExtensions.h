#pragma once
// The overlay's small drawing helpers: toggles, enumeration selectors, buttons, labels and boxes,
// all drawn into the current vertical layout. Every control drawn through them is recorded with
// its label and rectangle for the pass, so a play script can press it as a finger would. Outside
// a pass (and in release builds) nothing is drawn and nothing is clicked.
#include <map>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"

namespace game {

class GUIExtensions {
public:
    // A control as last drawn: its label, its rectangle in overlay units (400 x 600) and whether it
    // took input.
    struct Control {
        std::string label;
        engine::Rect rect;
        bool enabled = true;
        bool visible = true;  // inside its window's visible part
    };

    // Called by the overlay around each pass.
    static void BeginPass();
    static void EndPass();
    static bool InPass();
    static const std::vector<Control>& LastPass();
    // The first control of that label in the last pass, or null.
    static const Control* FindControl(const std::string& label);
    // The next pass scrolls the control of this label into view.
    static void ScrollTo(const std::string& label);

    // Like the engine's enabled flag of immediate drawing: controls drawn while it is false are
    // shown disabled and take no input.
    static bool Enabled();
    static void SetEnabled(bool value);

    static bool Button(const std::string& label, float width = 0);
    static void Label(const std::string& text);
    // The next control goes on the same row.
    static void SameRow();
    // A vertical group in the skin's "Box" style (none: no frame).
    static void BeginBox(bool withBox = true);
    static void EndBox();

    // A toggle showing `value`; a click inverts it and answers true.
    static bool PrintBoolToggle(const std::string& label, bool& value);
    // The same without writing back: whether it was clicked.
    static bool PrintBoolToggle(const std::string& label, const bool& value);
    // A grid of `names` in `columns` columns with `selected` lit (none when -1); the picked cell, or -1.
    static int SelectionGrid(const std::string& label, int selected, const std::vector<std::string>& names,
                             int columns);

    template <class T>
    static bool PrintEnumToggle(const std::string& label, T& value, int width) {
        const int picked = SelectionGrid(label, GetEnumIndex<T>(value), GetEnumNames<T>(), width);
        if (picked < 0) return false;
        value = GetEnumValue<T>(picked);
        return true;
    }

    template <class T>
    static const std::vector<std::string>& GetEnumNames() {
        auto& names = NamesCache()[std::type_index(typeid(T))];
        if (names.empty())
            for (const auto& e : engine::EnumEntries<T>()) names.emplace_back(e.name);
        return names;
    }
    template <class T>
    static std::vector<T> GetEnumValues() {
        std::vector<T> values;
        for (const auto& e : engine::EnumEntries<T>()) values.push_back(e.value);
        return values;
    }
    template <class T>
    static int GetEnumIndex(T value) {
        const auto& names = GetEnumNames<T>();
        const std::string name = engine::EnumToString(value);
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return -1;
    }
    template <class T>
    static T GetEnumValue(int index) {
        auto entries = engine::EnumEntries<T>();
        return entries[static_cast<size_t>(index)].value;
    }

private:
    // Name lists are made once per type for the process.
    static std::map<std::type_index, std::vector<std::string>>& NamesCache();
};

}  // namespace game
