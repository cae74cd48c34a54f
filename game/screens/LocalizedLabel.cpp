/*
 * Ties a text label to a localisation term and writes the translation at each of three moments:
 * when the term is set, when the component wakes and when the language changes. All three end in
 * OnLocalize, which does nothing while the term is empty or no Text is found.
 */
#include "game/screens/LocalizedLabel.h"

#include "engine/core/GameObject.h"
#include "game/core/LocalizationManager.h"

namespace game {

void LocalizedLabel::SetTerm(const std::string& term, ELocalizationGroup group) {
    _term = term;
    _group = group;
    // Also while the label sleeps: a template's label follows the language before its first show.
    LocalizationManager::OnLanguageChanged().Add(this, &LocalizedLabel::OnLanguageChanged);
    OnLocalize();
}

void LocalizedLabel::OnLocalize() {
    engine::Text* text = target.get();
    if (!text) text = gameObject()->GetComponent<engine::Text>();
    if (!text || _term.empty()) return;
    text->text = LocalizationManager::GetLocalization(_term, _group);
}

LocalizedLabel* LocalizedLabel::Attach(engine::Text* text, const std::string& term, ELocalizationGroup group) {
    if (!text) return nullptr;
    auto* label = text->gameObject()->GetComponent<LocalizedLabel>();
    if (!label) label = text->gameObject()->AddComponent<LocalizedLabel>();
    // The target goes in before the term, because SetTerm writes the text at once. An existing
    // label is reused, so attaching again just changes its term.
    label->target = text;
    label->SetTerm(term, group);
    return label;
}

void LocalizedLabel::Awake() {
    LocalizationManager::OnLanguageChanged().Add(this, &LocalizedLabel::OnLanguageChanged);
    OnLocalize();
}

void LocalizedLabel::OnDestroy() { LocalizationManager::OnLanguageChanged().Remove(this, &LocalizedLabel::OnLanguageChanged); }

void LocalizedLabel::OnLanguageChanged(ELanguage) { OnLocalize(); }

}  // namespace game
