#include "game/dev/GUIDevController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

void GUIDevController::AddDevMethod(EDevGroup devGroup, const std::string& key, DevMethod callback) {
    auto& methods = _devGroupsMethods[devGroup];
    for (auto& [k, fn] : methods) {
        if (k == key) {
            fn = std::move(callback);
            return;
        }
    }
    methods.emplace_back(key, std::move(callback));
}

void GUIDevController::RemoveDevMethod(EDevGroup devGroup, const std::string& key) {
    auto it = _devGroupsMethods.find(devGroup);
    if (it == _devGroupsMethods.end()) return;
    auto& methods = it->second;
    methods.erase(std::remove_if(methods.begin(), methods.end(), [&](const auto& e) { return e.first == key; }),
                  methods.end());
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

void GUIDevController::DrawDevActions(EDevGroup devGroup) {
    // A callback may not change its own group's registrations, but copy the keys anyway so a
    // misbehaving one cannot invalidate the walk.
    for (const auto& key : DevKeys(devGroup)) {
        auto it = _devGroupsMethods.find(devGroup);
        if (it == _devGroupsMethods.end()) return;
        auto found = std::find_if(it->second.begin(), it->second.end(), [&](const auto& e) { return e.first == key; });
        if (found == it->second.end()) continue;
        if (!found->second) {
            it->second.erase(found);
            return;
        }
        auto fn = found->second;
        fn();
    }
}

void GUIDevController::OnWake() {
    SceneComponentSingleton::OnWake();
    if (IsInstance()) SetDontDestroy();
}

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

bool GUIDevController::Toggle(const std::string& /*label*/, bool /*value*/) { return false; }

}  // namespace game
