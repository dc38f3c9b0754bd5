#pragma once
// Where the game menus sit and how big they are: every number of the escape menu, its
// sub-menus, the title menu and the "Keepables" bar, in one place. Units are the framework's:
// percent of the screen (x of its width, y of its height); a menu's centre is measured from the
// top-left corner, an element's position from its menu's top-left corner, y downwards.
#include "platform/core/MathUtil.h"

namespace quillow::GameMenuLayout {

// Menus: size and centre. The escape and title menus end below their last button shown, so
// their heights here are the most they take.
inline constexpr Vector2 ESCAPE_SIZE{40, 60}, ESCAPE_CENTRE{50, 45};
inline constexpr Vector2 OPTIONS_SIZE{90, 80}, OPTIONS_CENTRE{50, 50};
inline constexpr Vector2 SLOTS_SIZE{82, 84}, SLOTS_CENTRE{50, 50};        // "Save" and "Load"
inline constexpr Vector2 QUESTION_SIZE{46, 30}, QUESTION_CENTRE{50, 45};  // "Quit" and "QuitIntro"
inline constexpr Vector2 TITLE_SIZE{30, 62}, TITLE_CENTRE{50, 58};
inline constexpr Vector2 KEEPABLES_SIZE{12, 8}, KEEPABLES_CENTRE{92, 6};
inline constexpr float TRANSITION_SECONDS = 0.15f;
// How much the backdrop under the game menus dims the room (of the menu painter's panel).
inline constexpr float BACKDROP_OPACITY = 0.55f;

// The escape menu: a caption, then a column of buttons.
inline constexpr Vector2 ESCAPE_CAPTION_AT{2, 1}, ESCAPE_CAPTION_SIZE{36, 7};
inline constexpr float ESCAPE_FIRST_BUTTON_Y = 10, ESCAPE_BUTTON_STEP = 10;
inline constexpr Vector2 ESCAPE_BUTTON_SIZE{36, 8};

// Every sub-menu's caption.
inline constexpr Vector2 CAPTION_AT{2, 1}, CAPTION_SIZE_OPTIONS{50, 7}, CAPTION_SIZE_SLOTS{78, 7},
    CAPTION_SIZE_QUESTION{42, 10};

// Options: two columns under one caption row, five rows each. On the left one row per volume
// (name, "-", value, "+"), the subtitles row and Back; on the right the language grid, two
// languages a row. Grown to the safe area on a phone, each button is at least a finger's width
// (9 mm) both lying (its height, 11 of 80) and upright (its width, 12 of 90).
inline constexpr Vector2 OPTIONS_LANGUAGE_CAPTION_AT{55, 1}, OPTIONS_LANGUAGE_CAPTION_SIZE{33, 7};
inline constexpr float OPTIONS_FIRST_ROW_Y = 10, OPTIONS_ROW_STEP = 13.5f;
inline constexpr Vector2 OPTION_NAME_AT{2, 0}, OPTION_NAME_SIZE{16, 11};
inline constexpr Vector2 OPTION_LOWER_AT{19, 0}, OPTION_STEP_SIZE{12, 11};
inline constexpr Vector2 OPTION_VALUE_AT{31, 0}, OPTION_VALUE_SIZE{9, 11};
inline constexpr Vector2 OPTION_RAISE_AT{40, 0};
inline constexpr Vector2 OPTION_TOGGLE_AT{19, 0}, OPTION_TOGGLE_SIZE{33, 11};
inline constexpr Vector2 OPTIONS_BACK_AT{2, 0}, OPTIONS_BACK_SIZE{50, 11};  // in the row after subtitles
inline constexpr int LANGUAGE_COLUMNS = 2;
inline constexpr float LANGUAGE_FIRST_X = 55, LANGUAGE_COLUMN_STEP = 17;
inline constexpr Vector2 LANGUAGE_BUTTON_SIZE{16, 11};

// Save and Load: a grid of slots, each a picture over its name and its time. Grown to the safe
// area on a lying phone, a name and Back (11.2 of 84) are a finger's height (9 mm).
inline constexpr int SLOT_COLUMNS = 5;
inline constexpr float SLOT_FIRST_X = 2, SLOT_COLUMN_STEP = 16, SLOT_FIRST_Y = 10, SLOT_ROW_STEP = 30.5f;
inline constexpr Vector2 SLOT_PICTURE_SIZE{15, 13}, SLOT_NAME_SIZE{15, 11.2f}, SLOT_TIME_SIZE{15, 4};
inline constexpr float SLOT_NAME_Y = 13.5f, SLOT_TIME_Y = 25;
inline constexpr Vector2 SLOTS_EMPTY_AT{2, 32}, SLOTS_EMPTY_SIZE{78, 8};
inline constexpr Vector2 SLOTS_BACK_AT{26, 72}, SLOTS_BACK_SIZE{30, 11.2f};

// A question: the caption, then two buttons side by side.
inline constexpr Vector2 YES_AT{4, 16}, NO_AT{24, 16}, ANSWER_SIZE{18, 9};

// The title menu: a column of buttons.
inline constexpr float TITLE_FIRST_BUTTON_Y = 2, TITLE_BUTTON_STEP = 8.5f;
inline constexpr Vector2 TITLE_BUTTON_SIZE{26, 7.5f};
inline constexpr float TITLE_BUTTON_X = 2;

// The bar that stays on in play: one button that opens the escape menu (touch screens have no
// escape key).
inline constexpr Vector2 KEEPABLES_BUTTON_AT{1, 1}, KEEPABLES_BUTTON_SIZE{10, 6};

inline constexpr float CAPTION_FONT_SCALE = 1.3f;
inline constexpr float BUTTON_FONT_SCALE = 1.3f, SLOT_FONT_SCALE = 0.8f, SLOT_TIME_FONT_SCALE = 0.6f;

}  // namespace quillow::GameMenuLayout
