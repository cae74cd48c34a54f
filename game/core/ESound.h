/*
 * Numbers the sounds and the sound groups and lists both enums for ENGINE_ENUM. The two number
 * sets are independent types, and no code here links a sound to its group.
 */
#pragma once
#include "engine/core/EnumNames.h"

namespace game {
// Numbers are spaced out in blocks, which leaves room to add a sound beside its relatives. No
// member is 0, so a zero-initialised ESound matches none of them.
enum class ESound : int {
    menu_music = 10, menu_music_1 = 11, game_music = 20, game_music_1 = 21, game_music_2 = 22, music_diary = 30,
    music_diary_1 = 31, popup_appear = 41, popup_disappear = 42, paginator_swipe = 43, game_send_msg = 71,
    chest_open = 81, button_click = 101, check_box_click = 102, button_close_click = 111, button_buy_gold = 112,
    word_repeat = 201, word_error = 202, word_wrong = 203, level_complete = 281, letter_appear_fly = 321,
    location_swipe = 500, location_repair = 501, location_upgrade_appear = 502, location_upgrade = 503,
    location_complete = 504, location_ambience = 600, location_ambience_1 = 601, location_ambience_2 = 602,
    location_ambience_3 = 603, location_ambience_4 = 604, location_ambience_5 = 605, location_ambience_6 = 606,
};

// Some group numbers sit at the start of a block of sounds, such as WORDS = 200 before word_repeat
// = 201, but this is no general rule: menu_music is 10, which is POPUPS here, not MUSIC_MENU. Do
// not cast between the two.
enum class ESoundGroup : int {
    NONE = 0, MUSIC = 1, MUSIC_MENU = 2, MUSIC_GAME = 3, MUSIC_DIARY = 4, POPUPS = 10, MESSAGES = 50, BUTTONS = 100,
    WORDS = 200, WORDS_EXTRA = 220, GAME_FIELD = 250, LETTERS = 300, LOCATION = 500, LOCATION_AMBIENCE = 600,
    BOOK = 800, WHEEL = 900,
};
}  // namespace game

ENGINE_ENUM(game::ESound, menu_music, menu_music_1, game_music, game_music_1, game_music_2, music_diary, music_diary_1,
            popup_appear, popup_disappear, paginator_swipe, game_send_msg, chest_open, button_click, check_box_click,
            button_close_click, button_buy_gold, word_repeat, word_error, word_wrong, level_complete, letter_appear_fly,
            location_swipe, location_repair, location_upgrade_appear, location_upgrade, location_complete,
            location_ambience, location_ambience_1, location_ambience_2, location_ambience_3, location_ambience_4,
            location_ambience_5, location_ambience_6)
ENGINE_ENUM(game::ESoundGroup, NONE, MUSIC, MUSIC_MENU, MUSIC_GAME, MUSIC_DIARY, POPUPS, MESSAGES, BUTTONS, WORDS,
            WORDS_EXTRA, GAME_FIELD, LETTERS, LOCATION, LOCATION_AMBIENCE, BOOK, WHEEL)
