#pragma once
// A label that shows a term: it texts itself when it wakes and again whenever the language
// changes, so an open screen follows a language switch at once.
#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/ELanguage.h"
#include "game/core/ELocalizationGroup.h"

namespace game {

class LocalizedLabel : public engine::ClonableComponent<LocalizedLabel> {
public:
    engine::Ref<engine::Text> target;

    const std::string& Term() const { return _term; }
    void SetTerm(const std::string& term, ELocalizationGroup group = ELocalizationGroup::Default);
    void OnLocalize();

    // Puts a term label on `text`'s object and texts it.
    static LocalizedLabel* Attach(engine::Text* text, const std::string& term,
                                  ELocalizationGroup group = ELocalizationGroup::Default);

    void Awake() override;
    void OnDestroy() override;
    // The handles a copy remaps: a copy in a pooled template's clone labels its own text.
    static constexpr auto CloneRefs() { return std::tuple{&LocalizedLabel::target}; }

private:
    void OnLanguageChanged(ELanguage language);

    std::string _term;
    ELocalizationGroup _group = ELocalizationGroup::Default;
};

}  // namespace game
