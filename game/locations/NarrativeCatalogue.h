#pragma once
// Every scripted line of the game, one row per member of NarrativeController: the arguments the
// member passes to the line or question operation, and the member a chain goes on with.
#include <string_view>
#include <vector>

#include "game/core/ELocalizationItem.h"
#include "game/locations/ENarrativeCharacter.h"
#include "game/locations/ENarrativeShowSide.h"
#include "game/locations/ENarrativeType.h"

namespace game {

class NarrativeCatalogue {
public:
    enum class Kind {
        Line,            // a line; the caller's plain callback
        Question,        // a question; the caller's answer callback
        QuestionChain,   // a question with a plain callback: YES goes on with Then, else a full hide
        LineToQuestion,  // a line, then the question Then with the caller's answer callback
    };

    struct Entry {
        const char* member;
        Kind kind;
        ENarrativeType type;
        ENarrativeCharacter speaker;
        ELocalizationItem key;
        int locationIndex;
        bool wait;
        bool fullHide;
        ENarrativeShowSide side;
        ELocalizationItem yesAnswer;
        ELocalizationItem noAnswer;
        const char* then;  // empty: the end of the chain

        bool IsQuestion() const { return kind == Kind::Question || kind == Kind::QuestionChain; }
        // Whether the member takes an answer callback.
        bool TakesAnswer() const { return kind == Kind::Question || kind == Kind::LineToQuestion; }
        bool HasThen() const { return then && then[0] != '\0'; }
    };

    static const std::vector<Entry>& Entries();
    // The row of a member, or null.
    static const Entry* Find(std::string_view member);
};

}  // namespace game
