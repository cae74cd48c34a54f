#pragma once
// The localisation package: languages by name and code, a current language, and the translation of a
// term ("Group/Key") in it, with named parameters written "{[NAME]}". Texts are JSON files in
// assets/Localization, one per language: {"name": "English", "code": "en", "terms": {"Key": "Text"}}.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct LanguageInfo {
    std::string name;  // "English"
    std::string code;  // "en"
    bool enabled = true;
};

class LocalizationSource {
public:
    // Loads every language file of the folder; unreadable files are logged and skipped.
    void LoadFolder(const std::string& folder);
    void AddLanguage(const LanguageInfo& info, std::map<std::string, std::string> terms);
    bool IsInitialized() const { return _initialized; }

    const std::vector<LanguageInfo>& Languages() const { return _languages; }
    // Matches by name with region parts ignored ("English (Canada)" is "English"); disabled ones are skipped.
    bool HasLanguage(const std::string& name) const;
    // False when the language is not available; the current language then stays as it is.
    bool SetCurrentLanguage(const std::string& name);
    const std::string& CurrentLanguage() const { return _currentName; }
    const std::string& CurrentLanguageCode() const { return _currentCode; }

    // The translation in the current language, or nullopt when there is none (or it is empty).
    std::optional<std::string> GetTranslation(const std::string& term) const;
    // Replaces "{[NAME]}" with the named values; unknown names stay as written.
    static std::string ApplyParameters(const std::string& text, const std::map<std::string, std::string>& params);

private:
    static std::string BaseName(const std::string& name);
    const LanguageInfo* Find(const std::string& name) const;

    bool _initialized = false;
    std::vector<LanguageInfo> _languages;
    std::map<std::string, std::map<std::string, std::string>> _terms;  // language name -> term -> text
    std::string _currentName;
    std::string _currentCode;
};

}  // namespace platform
