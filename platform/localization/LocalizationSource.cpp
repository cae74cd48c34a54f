/*
 * Holds translated texts per language and looks terms up in the current one. LoadFolder parses
 * each JSON file and passes it to AddLanguage, which can also be called directly; the first
 * enabled language added becomes current until SetCurrentLanguage changes it. Languages are
 * matched by base name, but the term table is keyed by the full name, so the current name has to
 * be one taken from the stored list.
 */
#include "platform/localization/LocalizationSource.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"

namespace platform {

void LocalizationSource::LoadFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) engine::Log::Error("LocalizationSource -> LoadFolder -> folder = '{0}' -> {1}", folder, ec.message());
    // Directory order is unspecified; sorting fixes which enabled language comes first and so
    // becomes the default.
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        // Each file has its own try, so a missing "name", "code" or "terms" costs only that file.
        // AddLanguage comes last, when everything has been read.
        try {
            std::ifstream in(file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            auto doc = engine::JsonReader::Parse(text.str());
            LanguageInfo info;
            info.name = doc.at("name").get<std::string>();
            info.code = doc.at("code").get<std::string>();
            info.enabled = doc.value("enabled", true);
            std::map<std::string, std::string> terms;
            for (auto& [k, v] : doc.at("terms").items())
                if (v.is_string()) terms[k] = v.get<std::string>();
            AddLanguage(info, std::move(terms));
        } catch (const std::exception& e) {
            engine::Log::Error("LocalizationSource -> LoadFolder -> file = '{0}' -> {1}", file.string(), e.what());
        }
    }
    _initialized = true;
}

void LocalizationSource::AddLanguage(const LanguageInfo& info, std::map<std::string, std::string> terms) {
    // A language with the same full name is replaced in its place in the list, and its terms are
    // swapped as a whole, not merged.
    auto it = std::find_if(_languages.begin(), _languages.end(), [&](auto& l) { return l.name == info.name; });
    if (it == _languages.end()) _languages.push_back(info);
    else *it = info;
    _terms[info.name] = std::move(terms);
    if (_currentName.empty() && info.enabled) {
        _currentName = info.name;
        _currentCode = info.code;
    }
    _initialized = true;
}

std::string LocalizationSource::BaseName(const std::string& name) {
    auto p = name.find(" (");
    return p == std::string::npos ? name : name.substr(0, p);
}

const LanguageInfo* LocalizationSource::Find(const std::string& name) const {
    std::string base = BaseName(name);
    // With "English" and "English (Canada)" both enabled, either name finds whichever was added
    // first.
    for (auto& l : _languages)
        if (l.enabled && BaseName(l.name) == base) return &l;
    return nullptr;
}

bool LocalizationSource::HasLanguage(const std::string& name) const { return Find(name) != nullptr; }

bool LocalizationSource::SetCurrentLanguage(const std::string& name) {
    const LanguageInfo* l = Find(name);
    if (!l) return false;
    // Stores the listed name, not the one asked for: "English (Canada)" may have matched
    // "English", and then _terms has only the latter.
    _currentName = l->name;
    _currentCode = l->code;
    return true;
}

std::optional<std::string> LocalizationSource::GetTranslation(const std::string& term) const {
    auto lang = _terms.find(_currentName);
    if (lang == _terms.end()) return std::nullopt;
    auto it = lang->second.find(term);
    if (it == lang->second.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

std::string LocalizationSource::ApplyParameters(const std::string& text, const std::map<std::string, std::string>& params) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // For "Hi {[NAME]}" the marker starts at 3 and "]}" at 9, so the key is the 4 characters
        // from 5 and reading goes on at 11. Inserted values are not scanned again.
        if (text.compare(i, 2, "{[") == 0) {
            auto end = text.find("]}", i + 2);
            if (end != std::string::npos) {
                auto it = params.find(text.substr(i + 2, end - i - 2));
                if (it != params.end()) {
                    out += it->second;
                    i = end + 2;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

}  // namespace platform
