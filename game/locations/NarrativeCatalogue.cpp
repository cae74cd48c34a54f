/*
 * Holds the game's dialogue lines and questions as one constant table and finds a row by its
 * member name. Entries builds the table on first use, and Find builds a hash index over it on its
 * own first use, so both live until the program ends. A row can name another row as its follower,
 * which makes a conversation a chain of names rather than a nested structure. The names that
 * LocationsNarrativesManager hands out each have a row here, so a rename has to be made in its
 * table, in this one and in any row that names it as follower.
 */
#include "game/locations/NarrativeCatalogue.h"

#include <unordered_map>

namespace game {

namespace {

using K = NarrativeCatalogue::Kind;
using T = ENarrativeType;
using C = ENarrativeCharacter;
using L = ELocalizationItem;
using S = ENarrativeShowSide;

}  // namespace

// The columns are positional, so a value put one place off can still compile where neighbours
// share a type, as wait and full hide do here. The location index is data of its own and cannot be
// worked out from the member name or from the location that triggers the dialogue: location 1
// triggers "Shown_NarrativeL1Josephine1", whose row holds 2, and location 2 starts with
// "ShownL2Tom1", whose row holds 3. The type is no key either, since many rows share
// DogNotification and several share L1003_Batty. Only the member name identifies a row.
const std::vector<NarrativeCatalogue::Entry>& NarrativeCatalogue::Entries() {
    // member, kind, type, speaker, text key, location index, wait, full hide, side, yes, no, then
    static const std::vector<Entry> entries = {
    {"ShowL1001Chef0", K::Line, T::L1001_Chef_0, C::Chef, L::Narrative_L1001_Chef_0, 1001, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowL1001Chef12", K::Line, T::L1001_Chef_1_2, C::Chef, L::Narrative_L1001_Chef_1_2, 1001, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowL1001Chef21", K::Line, T::L1001_Chef_2_1, C::Chef, L::Narrative_L1001_Chef_2_1, 1001, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowL1001Chef33", K::Line, T::L1001_Chef_3_3, C::Chef, L::Narrative_L1001_Chef_3_3, 1001, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowL1001Chef42", K::Line, T::L1001_Chef_4_2, C::Chef, L::Narrative_L1001_Chef_4_2, 1001, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowSpecialParisLevelLocked", K::Line, T::Chef_Info, C::Chef, L::Narrative_SpecialLevel_Locked, 0, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowSpecialLevelNoLives", K::Line, T::DogNotification, C::Mars, L::Narrative_SpecialLevel_NoLives, 0, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Show_Special_Paris_Complete", K::Line, T::Chef_Info, C::Chef, L::Narrative_Special_Paris_Complete, 0, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Show_Special_Paris_Certificate_Needed", K::Line, T::Chef_Ask, C::Chef, L::Narrative_Special_Paris_Certificate_Needed, 0, false, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowSpecialParisLevelAvailableNew", K::Question, T::Chef_Ask, C::Chef, L::Narrative_SpecialLevel_AvailableNew, 0, false, true, S::FROM_LEFT, L::Yes, L::No, ""},
    {"ShowSpecialParisLevelAvailableFirst", K::Question, T::Chef_Ask, C::Chef, L::Narrative_SpecialLevel_AvailableFirst, 0, false, true, S::FROM_LEFT, L::Yes, L::No, ""},
    {"ShowSpecialParisLevelNoLevelsAvailable", K::Question, T::Chef_Info, C::Chef, L::Narrative_SpecialLevel_NoLevelsAvailableWithCountNoAsk, 0, false, true, S::FROM_LEFT, L::Ok, L::NONE, ""},
    {"Show_Special_Paris_LockedStoryMode", K::Question, T::Special_Paris_LockedStoryMode, C::Chef, L::Narrative_Special_Paris_LockedStoryMode, 0, false, true, S::FROM_LEFT, L::Ok, L::No, ""},
    {"Show_L1002_Anna_0_0_1", K::Line, T::L1002_Anna_0_0_1, C::Anna, L::Narrative_L1002_Anna_0_0_1, 1002, true, false, S::FROM_LEFT, L::NONE, L::NONE, "Show_L1002_Josephine_0_0_1"},
    {"Show_L1002_Josephine_0_0_1", K::Line, T::L1002_Josephine_0_0_1, C::Josephine, L::Narrative_L1002_Josephine_0_0_1, 1002, true, true, S::FROM_RIGHT, L::NONE, L::NONE, ""},
    {"Show_L1002_Anna_0_1_1", K::Line, T::L1002_Anna_0_1_1, C::Anna, L::Narrative_L1002_Anna_0_1_1, 1002, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Show_L1002_Josephine_0_4_1", K::Line, T::L1002_Josephine_0_0_1, C::Josephine, L::Narrative_L1002_Josephine_0_4_1, 1002, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Show_L1002_Anna_4_3_1", K::Line, T::L1002_Anna_4_3_1, C::Josephine, L::Narrative_L1002_Anna_4_3_1, 1002, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Show_Special_Zoo_End", K::Line, T::L2_Josephine_0_3_1, C::Josephine, L::Narrative_Special_Zoo_End, 2, false, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Show_Special_Zoo_Complete", K::Line, T::L2_Josephine_0_3_1, C::Josephine, L::Narrative_Special_Zoo_Complete, 2, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Show_SpecialFood_Tutorial", K::Line, T::DogNotification, C::Mars, L::Narrative_SpecialFood_Tutorial, 0, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Show_Special_Zoo_Activation", K::LineToQuestion, T::L2_Josephine_0_3_1, C::Josephine, L::Narrative_Special_Zoo_Activation, 2, true, false, S::FROM_LEFT, L::NONE, L::NONE, "Show_Special_Zoo_ActivationQuestion"},
    {"Show_Special_Zoo_ActivationQuestion", K::Question, T::L2_Josephine_0_3_2, C::Josephine, L::Narrative_Special_Zoo_ActivationQuestion, 2, false, true, S::FROM_LEFT, L::Yes, L::No, ""},
    {"Show_Special_Clinic_End", K::Line, T::L1003_Batty, C::Batty, L::Narrative_Special_Clinic_End, 1003, false, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Show_Special_Clinic_Complete", K::Line, T::L1003_Batty, C::Batty, L::Narrative_Special_Clinic_Complete, 1003, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Show_Special_Timer_Tutorial", K::Line, T::L1003_Batty, C::Batty, L::Narrative_Special_Timer_Tutorial, 1003, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Show_Special_Clinic_Activation", K::LineToQuestion, T::L1003_Batty, C::Batty, L::Narrative_Special_Clinic_Activation_1, 1003, true, false, S::FROM_LEFT, L::NONE, L::NONE, "Show_Special_Clinic_Activation2"},
    {"Show_Special_Clinic_Activation2", K::Question, T::L1003_Batty, C::Batty, L::Narrative_Special_Clinic_Activation_2, 1003, false, true, S::FROM_LEFT, L::Yes, L::No, ""},
    {"Show_Special_Clinic_ActivationQuestion", K::Question, T::L1003_Batty, C::Batty, L::Narrative_Special_Clinic_Activation_3, 1003, false, true, S::FROM_LEFT, L::Yes, L::No, ""},
    {"ShownL10Anna0", K::Line, T::L10_Anna_0, C::Anna, L::Narrative_L10_Anna_0, 10, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowL10Anna1", K::Line, T::L10_Anna_1, C::Anna, L::Narrative_L10_Anna_1_2_1, 10, true, false, S::FROM_LEFT, L::NONE, L::NONE, "ShownL10Gilroy1"},
    {"ShownL10Gilroy1", K::Line, T::L10_Gilroy_1, C::Gilroy, L::Narrative_L10_Gilroy_1_2_2, 10, true, false, S::FROM_RIGHT, L::NONE, L::NONE, "ShownL10Anna2"},
    {"ShownL10Anna2", K::Line, T::L10_Anna_0, C::Anna, L::Narrative_L10_Anna_1_2_3, 10, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowL10Gilroy2", K::Line, T::L10_Gilroy_2, C::Gilroy, L::Narrative_L10_Gilroy_3_3, 10, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowL10Anna3", K::Line, T::L10_Anna_0, C::Anna, L::Narrative_L10_Anna_4_4, 10, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowL10Sofia1", K::Line, T::L10_Sofia_1, C::Sofia, L::Narrative_L10_Sofia_4_3, 10, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowL1Anna1", K::Line, T::L1Anna1, C::Anna, L::NarrativeL1Anna1, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowL1Dog1", K::Line, T::DogNotification, C::Mars, L::NarrativeL1Dog1, 0, true, true, S::FROM_RIGHT, L::NONE, L::NONE, ""},
    {"ShownL1Anna4", K::Line, T::L1Anna4, C::Anna, L::NarrativeL1Anna4, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL1Anna6", K::Line, T::L1Anna3, C::Anna, L::NarrativeL1Anna6, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL1Anna7", K::Line, T::L1Anna3, C::Anna, L::NarrativeL1Anna7, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL1Anna8", K::Line, T::L1Anna1, C::Anna, L::NarrativeL1Anna8, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Shown_NarrativeL1Josephine1", K::Line, T::L2_Josephine_0_3_1, C::Josephine, L::NarrativeL1Josephine1, 2, true, false, S::FROM_LEFT, L::NONE, L::NONE, "Shown_NarrativeL1Anna5"},
    {"Shown_NarrativeL1Anna5", K::Line, T::L2_Anna_0_3_1, C::Anna, L::NarrativeL1Anna5, 2, true, false, S::FROM_RIGHT, L::NONE, L::NONE, "Shown_NarrativeL1Josephine2"},
    {"Shown_NarrativeL1Josephine2", K::Line, T::L2_Josephine_0_3_2, C::Josephine, L::NarrativeL1Josephine2, 2, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL1Anna9", K::QuestionChain, T::L2Anna5, C::Anna, L::NarrativeL1Anna9, 2, true, false, S::FROM_LEFT, L::Yes, L::No, "ShownL1Tom1"},
    {"ShownL1Tom1", K::Line, T::L2Tom1, C::Tom, L::NarrativeL1Tom1, 2, true, false, S::FROM_RIGHT, L::NONE, L::NONE, "Shown_L1_Anna_10"},
    {"Shown_L1_Anna_10", K::Line, T::L2Anna6, C::Anna, L::NarrativeL1Anna10, 2, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL2Tom1", K::Line, T::L3Tom0, C::Tom, L::NarrativeL2Tom1, 3, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL2Anna1", K::Line, T::L2Anna2, C::Anna, L::NarrativeL2Anna1, 2, true, true, S::FROM_LEFT, L::NONE, L::NONE, "ShownL2Tom2"},
    {"ShownL2Tom2", K::Line, T::L3Tom1, C::Tom, L::NarrativeL2Tom2, 3, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL2Tom3", K::Line, T::L3Tom1, C::Tom, L::NarrativeL2Tom3, 3, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL2Anna2", K::Line, T::L2Anna2, C::Anna, L::NarrativeL2Anna2, 2, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Shown_L2Tom6", K::Line, T::L3_Tom5, C::Tom, L::NarrativeL2Tom6, 3, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Shown_L2Tom4", K::Line, T::L3_Tom_4_3_1, C::Tom, L::NarrativeL2Tom4, 3, true, false, S::FROM_LEFT, L::NONE, L::NONE, "Shown_L2Anna3"},
    {"Shown_L2Anna3", K::Line, T::L3_Anna_4_3_1, C::Anna, L::NarrativeL2Anna3, 3, true, false, S::FROM_RIGHT, L::NONE, L::NONE, "Shown_L2Tom5"},
    {"Shown_L2Tom5", K::Line, T::L3_Tom_4_3_2, C::Tom, L::NarrativeL2Tom5, 3, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Shown_L3_Tom_0_0_1", K::Line, T::L4_Tom_0_0_1, C::Tom, L::Narrative_L3_Tom_0_0_1, 4, true, false, S::FROM_LEFT, L::NONE, L::NONE, "Shown_L3_Jane_0_0_1"},
    {"Shown_L3_Jane_0_0_1", K::Line, T::L4_Jane_0_0_1, C::Jane, L::Narrative_L3_Jane_0_0_1, 4, true, false, S::FROM_RIGHT, L::NONE, L::NONE, "Shown_L3_Anna_0_0_1"},
    {"Shown_L3_Anna_0_0_1", K::Line, T::L4_Anna_0_0_1, C::Anna, L::Narrative_L3_Anna_0_0_1, 4, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Shown_L3_Anna_3_1_1", K::Line, T::L4_Anna_3_1_1, C::Anna, L::Narrative_L3_Anna_3_1_1, 4, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Shown_L3_Jane_4_3_1", K::Line, T::L4_Jane_4_3_1, C::Jane, L::Narrative_L3_Jane_4_3_1, 4, true, false, S::FROM_LEFT, L::NONE, L::NONE, "Shown_L3_Tom_4_3_1"},
    {"Shown_L3_Tom_4_3_1", K::Line, T::L4_Tom_4_3_1, C::Tom, L::Narrative_L3_Tom_4_3_1, 4, true, true, S::FROM_RIGHT, L::NONE, L::NONE, ""},
    {"ShownL3Anna2", K::Line, T::L4Anna2, C::Anna, L::NarrativeL3Anna2, 4, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL3Jane1", K::Line, T::L4Jane1, C::Jane, L::NarrativeL3Jane1, 4, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL3Tom1", K::Line, T::L4Tom1, C::Tom, L::NarrativeL3Tom1, 4, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL4Anna1", K::Line, T::L5Anna1, C::Anna, L::NarrativeL4Anna1, 5, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL4Anna2", K::Line, T::L5Anna2, C::Anna, L::NarrativeL4Anna2, 5, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL4Anna3", K::Line, T::L5Anna3, C::Anna, L::NarrativeL4Anna3, 5, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL4Jane1", K::Line, T::L5Jane1, C::Jane, L::NarrativeL4Jane1, 5, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL4Jane2", K::Line, T::L5Jane2, C::Jane, L::NarrativeL4Jane2, 5, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL4Tom1", K::Line, T::L5Tom1, C::Tom, L::NarrativeL4Tom1, 5, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL4Tom2", K::Line, T::L5Tom2, C::Tom, L::NarrativeL4Tom2, 5, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Shown_L5_Anna_1_4_1", K::Line, T::L6_Anna_1_4_1, C::Anna, L::Narrative_L6_Anna_1_4_1, 6, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Shown_L5_Jane_4_4_1", K::Line, T::L6_Jane_4_4_1, C::Jane, L::Narrative_L6_Jane_4_4_1, 6, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL5Anna1", K::Line, T::L6Anna1, C::Anna, L::NarrativeL6Anna1, 6, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL5Anna2", K::Line, T::L6Anna2, C::Anna, L::NarrativeL6Anna2, 6, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL5Jane1", K::Line, T::L6Jane1, C::Jane, L::NarrativeL6Jane1, 6, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL5Jane2", K::Line, T::L6Jane2, C::Jane, L::NarrativeL6Jane2, 6, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL5Tom1", K::Line, T::L6Tom1, C::Tom, L::NarrativeL6Tom1, 6, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL5Tom2", K::Line, T::L6Tom2, C::Tom, L::NarrativeL6Tom2, 6, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Shown_L6_Anna_3_2_1", K::Line, T::L7_Anna_3_2_1, C::Anna, L::Narrative_L7_Anna_3_2_1, 7, true, false, S::FROM_LEFT, L::NONE, L::NONE, "Shown_L6_Josephine_3_2_1"},
    {"Shown_L6_Josephine_3_2_1", K::Line, T::L7_Josephine_3_2_1, C::Josephine, L::Narrative_L7_Josephine_3_2_1, 7, true, false, S::FROM_RIGHT, L::NONE, L::NONE, "Shown_L6_Anna_3_2_2"},
    {"Shown_L6_Anna_3_2_2", K::Line, T::L7_Anna_3_2_2, C::Anna, L::Narrative_L7_Anna_3_2_2, 7, true, false, S::FROM_LEFT, L::NONE, L::NONE, "Shown_L6_Josephine_3_2_2"},
    {"Shown_L6_Josephine_3_2_2", K::Line, T::L7_Josephine_3_2_2, C::Josephine, L::Narrative_L7_Josephine_3_2_2, 7, true, true, S::FROM_RIGHT, L::NONE, L::NONE, ""},
    {"ShownL6Anna0", K::Line, T::L7Anna0, C::Anna, L::NarrativeL7Anna0, 7, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL6Anna1", K::Line, T::L7Anna1, C::Anna, L::NarrativeL7Anna1, 7, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL6Anna2", K::Line, T::L7Anna2, C::Anna, L::NarrativeL7Anna2, 7, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL6Anna3", K::Line, T::L7Anna3, C::Anna, L::NarrativeL7Anna3, 7, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL6Anna4", K::Line, T::L7Anna4, C::Anna, L::NarrativeL7Anna4, 7, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL6Anna5", K::Line, T::L7Anna5, C::Anna, L::NarrativeL7Anna5, 7, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL7Anna0", K::Line, T::L8Anna0, C::Anna, L::NarrativeL8Anna0, 8, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL7Anna1", K::Line, T::L8Anna1, C::Anna, L::NarrativeL8Anna1, 8, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL7Anna2", K::Line, T::L8Anna2, C::Anna, L::NarrativeL8Anna2, 8, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL7Andres1", K::Line, T::L8Andres1, C::Andres, L::NarrativeL8Andres1, 8, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL7Andres2", K::Line, T::L8Andres2, C::Andres, L::NarrativeL8Andres2, 8, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL7Andres3", K::QuestionChain, T::L8Andres3, C::Andres, L::NarrativeL8Andres3, 8, true, false, S::FROM_LEFT, L::Yes, L::No, "ShownL7Jim1"},
    {"ShownL7Jim1", K::Line, T::L8Jim1, C::Jim, L::NarrativeL8Jim1, 8, true, false, S::FROM_RIGHT, L::NONE, L::NONE, "ShownL7Batty1"},
    {"ShownL7Batty1", K::Line, T::L8Batty1, C::Batty, L::NarrativeL8Batty1, 8, true, false, S::FROM_LEFT, L::NONE, L::NONE, "ShownL7Anna3"},
    {"ShownL7Anna3", K::Line, T::L8Anna3, C::Anna, L::NarrativeL8Anna3, 8, true, true, S::FROM_RIGHT, L::NONE, L::NONE, ""},
    {"ShownL7AJim2", K::Line, T::L8Jim2, C::Jim, L::NarrativeL8Jim2, 8, true, false, S::FROM_LEFT, L::NONE, L::NONE, "ShownL7Anna4"},
    {"ShownL7Anna4", K::Line, T::L8Anna4, C::Anna, L::NarrativeL8Anna4, 8, true, false, S::FROM_RIGHT, L::NONE, L::NONE, "ShownL7Jim3"},
    {"ShownL7Jim3", K::Line, T::L8Jim2, C::Jim, L::NarrativeL8Jim3, 8, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShownL8Jim0", K::Line, T::L9Jim0, C::Jim, L::NarrativeL9Jim0, 9, true, false, S::FROM_LEFT, L::NONE, L::NONE, "ShownL8Anna1"},
    {"ShownL8Anna1", K::Line, T::L9Anna1, C::Anna, L::NarrativeL9Anna1, 9, true, false, S::FROM_RIGHT, L::NONE, L::NONE, "ShownL8Jim1"},
    {"ShownL8Jim1", K::Line, T::L9Jim1, C::Jim, L::NarrativeL9Jim1, 9, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowL8Anna2", K::Line, T::L9Anna2, C::Anna, L::NarrativeL9Anna2, 9, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowL8Anna3", K::Line, T::L9Anna3, C::Anna, L::NarrativeL9Anna3, 9, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowL8Jim2", K::Line, T::L9Jim2, C::Jim, L::NarrativeL9Jim2, 9, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowL8Jim3", K::Line, T::L9Jim4, C::Jim, L::NarrativeL9Jim3, 9, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowL8Jim4", K::Line, T::L9Jim3, C::Jim, L::NarrativeL9Jim4, 9, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowDogPrizeTutor", K::Line, T::DogNotification, C::Mars, L::NarrativeTutorialPrize, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowDogGenTutor", K::Line, T::DogNotification, C::Mars, L::NarrativeTutorialGeneration, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowDogChest1Tutor", K::Line, T::DogNotification, C::Mars, L::NarrativeTutorialChest1, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowDogChest2Tutor", K::Line, T::DogNotification, C::Mars, L::NarrativeTutorialChest2, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowNarrativeTutorial_Step2_01", K::Line, T::DogNotification, C::Mars, L::NarrativeTutorial_Step2_01, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowNarrativeTutorial_Step2_02", K::Line, T::DogNotification, C::Mars, L::NarrativeTutorial_Step2_02, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowNarrativeTutorial_Step2_03", K::Line, T::DogNotification, C::Mars, L::NarrativeTutorial_Step2_03, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowNarrativeTutorial_Step3_01", K::Line, T::DogNotification, C::Mars, L::NarrativeTutorial_Step3_01, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowNarrativeTutorial_Step4_01", K::Line, T::L1Anna1, C::Anna, L::NarrativeTutorial_Step4_01, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowNarrativeTutorial_Step4_02", K::Line, T::L1Anna1, C::Anna, L::NarrativeTutorial_Step4_02, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowNarrativeTutorial_Step5_01", K::Line, T::L1Anna1, C::Anna, L::NarrativeTutorial_Step5_01, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowNarrativeTutorial_Step6_01", K::Line, T::L1Anna1, C::Anna, L::NarrativeTutorial_Step6_01, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowNarrativeTutorial_Step7_01", K::Line, T::DogNotification, C::Mars, L::NarrativeTutorial_Step7_01, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowNarrativeTutorial_Step8_01", K::Line, T::DogNotification, C::Mars, L::NarrativeTutorial_Step8_01, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowNarrativeTutorial_Step10_01", K::Line, T::DogNotification, C::Mars, L::NarrativeTutorial_Step10_01, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowNarrativeTutorial_Step11_01", K::Line, T::DogNotification, C::Mars, L::NarrativeTutorial_Step11_01, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowNarrativeTutorialShop1", K::Line, T::DogNotification, C::Mars, L::NarrativeTutorialShop1, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowNarrativeTutorialShop2", K::Line, T::DogNotification, C::Mars, L::NarrativeTutorialShop2, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowNarrativeTutorialFeededGen", K::Line, T::DogNotification, C::Mars, L::NarrativeTutorialFeededGen, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowNarrativeTutorialEventScreen", K::Line, T::DogNotification, C::Mars, L::NarrativeTutorialEventScreen, 1, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"ShowNotificationRequest", K::Question, T::DogNotification, C::Mars, L::NarrativeNotificationDog, 0, false, true, S::FROM_LEFT, L::Yes, L::No, ""},
    {"ShowChestInfo", K::Line, T::DogNotification, C::Mars, L::NONE, 0, true, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Show_Leaderboard_Enable", K::Question, T::Dog_Sport, C::Mars, L::Narrative_Leaderboard_Activate, 0, false, true, S::FROM_LEFT, L::Yes, L::No, ""},
    {"Show_Leaderboard_FirstScores", K::Line, T::Dog_Sport, C::Mars, L::Narrative_Leaderboard_FirstScores, 0, false, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Show_Leaderboard_SecondInfo", K::Line, T::Dog_Sport, C::Mars, L::Narrative_Leaderboard_UpgradesInfo, 0, false, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    {"Show_Leaderboard_NotAvailable", K::Line, T::Dog_Sport, C::Mars, L::Narrative_Leaderboard_NotAvailable, 0, false, true, S::FROM_LEFT, L::NONE, L::NONE, ""},
    };
    // A follower is given by name, and nothing here checks that it exists, so a misspelt one
    // compiles and only shows up when it is looked up. As an example, "ShowL10Anna1" names
    // "ShownL10Gilroy1", which names "ShownL10Anna2", and the sides go left, right, left. Rows may
    // stand in any order, because a follower is found by name and not by position. The Line and
    // LineToQuestion rows carry NONE for both answers, and both LineToQuestion rows lead to a row
    // of kind Question, which holds the answer labels.
    return entries;
}

// Returns the row whose member equals the given text exactly, or nullptr when there is none, so
// the result must be tested before use. Letter case, underscores and the Show or Shown prefix all
// count, and the table mixes these spellings: "ShowL10Anna1" finds a row, while "ShownL10Anna1"
// gives nullptr although its neighbours "ShownL10Anna0" and "ShownL10Anna2" exist. Copy names from
// the table instead of building them from a pattern.
const NarrativeCatalogue::Entry* NarrativeCatalogue::Find(std::string_view member) {
    // The index is filled by a lambda that runs once, when the first call reaches this line; C++
    // makes other threads wait until a local static is ready. The lambda calls Entries, so the
    // table is complete before the index is, and at exit the index is destroyed first. That order
    // matters because the index only borrows from the table. The lambda must not call Find itself,
    // since entering this initialisation again from within is undefined.
    static const std::unordered_map<std::string_view, const Entry*> index = [] {
        // Neither the keys nor the values own anything: a key views the text of a row's member and
        // a value points at the row. This holds only while the table stays a constant static. If
        // Entries returned a copy, or rows could be added later, the vector's storage could go
        // away or move and leave the pointers dangling.
        std::unordered_map<std::string_view, const Entry*> byName;
        // The loop variable has to be a reference: with a copy, &entry would be the address of a
        // local that is gone after each pass. emplace keeps the entry already present, so if two
        // rows had the same member the earlier one would be found and the later one could never be
        // reached, with no error to show it.
        for (const Entry& entry : Entries()) byName.emplace(entry.member, &entry);
        // Handing the map over by value is fine, as its views and pointers lead into the table's
        // storage and not into the map itself.
        return byName;
    }();
    // The argument is only read during the call, so a view of a temporary string is enough. The
    // lookup hashes the text and takes constant time on average, whatever the number of rows, and
    // it does not create a std::string. The index is not changed after it is built, so lookups can
    // run side by side.
    auto found = index.find(member);
    // The end test must come first, because end() has no element to read. A found pointer leads
    // straight into the table: it stays valid for the rest of the run, can be kept by the caller,
    // and must not be deleted. Two lookups of the same name give the same address, so rows can be
    // compared by pointer.
    return found == index.end() ? nullptr : found->second;
}

}  // namespace game
