/*
 * Numbers the kinds from 0 to 60 and gives each number a class through which code can reach its
 * constants by name. An enumerator goes as template argument into WF_KindTexts, which uses it as
 * an index into the Japanese text table; the kind's class inherits the result and adds a picture
 * path defined in wf_kinds.cpp. None of this needs an object, since the members are static. Code
 * that knows a kind only as a number at run time goes through WF_Catalogue instead.
 */
#pragma once

#include <cstdint>

#include "texts/japanese_kind_texts.h"

// The kind of a water flea. Stored in the save data as a plain integer, so the numbering is fixed.
enum WF_KIND_ID : std::int32_t {
    // The fallback kind: WF_Manager builds it for a number that names no kind. It is also the only
    // one with a weight in kDefaultProbability, so it is the only kind drawn while the default
    // weights hold.
    WF_KIND_NORMAL = 0,
    WF_KIND_ROCK = 1,
    WF_KIND_LEG = 2,
    WF_KIND_ARM = 3,
    WF_KIND_BODY = 4,
    WF_KIND_MULTIPLE = 5,
    WF_KIND_BIRD = 6,
    WF_KIND_CAT = 7,
    WF_KIND_DOG = 8,
    WF_KIND_BABY = 9,
    WF_KIND_OLD_MAN = 10,
    WF_KIND_CHICKEN = 11,
    WF_KIND_REGENT = 12,
    WF_KIND_SALARY = 13,
    WF_KIND_DARUMA = 14,
    WF_KIND_BULB = 15,
    WF_KIND_DRUNK = 16,
    WF_KIND_SAMURAI = 17,
    WF_KIND_PUNK = 18,
    WF_KIND_SHARK = 19,
    WF_KIND_ZOMBIE = 20,
    WF_KIND_TOMATO = 21,
    WF_KIND_ALIEN = 22,
    WF_KIND_GHOST = 23,
    WF_KIND_SICK = 24,
    WF_KIND_THUNDER = 25,
    WF_KIND_ANGEL = 26,
    WF_KIND_DEVIL = 27,
    WF_KIND_AFRO = 28,
    WF_KIND_KING = 29,
    // This 30 has nothing to do with the tank's capacity of 30. WF_Manager tests for this kind by
    // name when it builds a water flea, and gives it no rot time.
    WF_KIND_ROT = 30,
    WF_KIND_SNOWMAN = 31,
    WF_KIND_SNOWBORD = 32,
    WF_KIND_RICECAKE = 33,
    WF_KIND_LIONDANCE = 34,
    WF_KIND_MONKEY = 35,
    WF_KIND_HEARTBREAK = 36,
    WF_KIND_OKAME = 37,
    WF_KIND_ONI = 38,
    WF_KIND_OBLIGATION = 39,
    WF_KIND_CHOCOLATE = 40,
    WF_KIND_GRADUATE = 41,
    WF_KIND_THE_EMPERORDOLL = 42,
    WF_KIND_THE_EMPRESSDOLL = 43,
    WF_KIND_PLUM = 44,
    WF_KIND_WHITEDAY = 45,
    WF_KIND_YOUNGLEAF = 46,
    WF_KIND_NEW_RECRUIT = 47,
    WF_KIND_THREECOLORS = 48,
    WF_KIND_CHERRY = 49,
    WF_KIND_EASTER = 50,
    WF_KIND_WARRIOR = 51,
    WF_KIND_OAKLEAF = 52,
    WF_KIND_LITTLECARP = 53,
    WF_KIND_MOTHERCARP = 54,
    WF_KIND_FATHERCARP = 55,
    WF_KIND_TERUTERU = 56,
    WF_KIND_RAINCOAT = 57,
    WF_KIND_UMBRELLA = 58,
    WF_KIND_SNAIL = 59,
    // The last kind. WF_Catalogue::kKindCount is written out as 61, not derived from this list, so
    // a kind added as 61 needs the count raised to 62; the weights array, isKind and the picture
    // book's first empty slot then follow. The save data uses -1 for an empty slot, so no kind may
    // take that number.
    WF_KIND_FROG = 60,
};

// The Japanese name and description of a kind under its class's name (WF_Cat::NAME). What a
// screen shows comes from Texts::kindName and Texts::kindDetail, in the chosen language.
template <WF_KIND_ID Kind>
struct WF_KindTexts {
    // The number is the index, so the text table must keep the order of WF_KIND_ID: WF_Cat::NAME
    // is kJapaneseKindTexts[7].name. The lookup is a constant expression, which makes an index
    // past the table's end a compile error where the member is used. The member holds a pointer
    // into the table, not a copy of the text.
    static constexpr const char* NAME = kJapaneseKindTexts[Kind].name;
    // Uses the same index as NAME, so the name and the description come from one table entry.
    static constexpr const char* DETAIL = kJapaneseKindTexts[Kind].detail;
};

// One class per kind: its texts and its picture-book picture, under the kind's own name.
struct WF_Normal : WF_KindTexts<WF_KIND_NORMAL> { static const char PICTUREBOOK_PATH[]; };
// The path is an array of unknown length here, so sizeof and a range-based for on it do not
// compile for users of this header; it does convert to a const char pointer.
struct WF_Rock : WF_KindTexts<WF_KIND_ROCK> { static const char PICTUREBOOK_PATH[]; };
struct WF_Leg : WF_KindTexts<WF_KIND_LEG> { static const char PICTUREBOOK_PATH[]; };
struct WF_Arm : WF_KindTexts<WF_KIND_ARM> { static const char PICTUREBOOK_PATH[]; };
struct WF_Body : WF_KindTexts<WF_KIND_BODY> { static const char PICTUREBOOK_PATH[]; };
struct WF_Multiple : WF_KindTexts<WF_KIND_MULTIPLE> { static const char PICTUREBOOK_PATH[]; };
struct WF_Bird : WF_KindTexts<WF_KIND_BIRD> { static const char PICTUREBOOK_PATH[]; };
struct WF_Cat : WF_KindTexts<WF_KIND_CAT> { static const char PICTUREBOOK_PATH[]; };
struct WF_Dog : WF_KindTexts<WF_KIND_DOG> { static const char PICTUREBOOK_PATH[]; };
struct WF_Baby : WF_KindTexts<WF_KIND_BABY> { static const char PICTUREBOOK_PATH[]; };
struct WF_OldMan : WF_KindTexts<WF_KIND_OLD_MAN> { static const char PICTUREBOOK_PATH[]; };
struct WF_Chicken : WF_KindTexts<WF_KIND_CHICKEN> { static const char PICTUREBOOK_PATH[]; };
struct WF_Regent : WF_KindTexts<WF_KIND_REGENT> { static const char PICTUREBOOK_PATH[]; };
struct WF_Salary : WF_KindTexts<WF_KIND_SALARY> { static const char PICTUREBOOK_PATH[]; };
struct WF_Daruma : WF_KindTexts<WF_KIND_DARUMA> { static const char PICTUREBOOK_PATH[]; };
struct WF_Bulb : WF_KindTexts<WF_KIND_BULB> { static const char PICTUREBOOK_PATH[]; };
struct WF_Drunk : WF_KindTexts<WF_KIND_DRUNK> { static const char PICTUREBOOK_PATH[]; };
struct WF_Samurai : WF_KindTexts<WF_KIND_SAMURAI> { static const char PICTUREBOOK_PATH[]; };
struct WF_Punk : WF_KindTexts<WF_KIND_PUNK> { static const char PICTUREBOOK_PATH[]; };
struct WF_Shark : WF_KindTexts<WF_KIND_SHARK> { static const char PICTUREBOOK_PATH[]; };
struct WF_Zombie : WF_KindTexts<WF_KIND_ZOMBIE> { static const char PICTUREBOOK_PATH[]; };
struct WF_Tomato : WF_KindTexts<WF_KIND_TOMATO> { static const char PICTUREBOOK_PATH[]; };
struct WF_Alien : WF_KindTexts<WF_KIND_ALIEN> { static const char PICTUREBOOK_PATH[]; };
struct WF_Ghost : WF_KindTexts<WF_KIND_GHOST> { static const char PICTUREBOOK_PATH[]; };
struct WF_Sick : WF_KindTexts<WF_KIND_SICK> { static const char PICTUREBOOK_PATH[]; };
struct WF_Thunder : WF_KindTexts<WF_KIND_THUNDER> { static const char PICTUREBOOK_PATH[]; };
struct WF_Angel : WF_KindTexts<WF_KIND_ANGEL> { static const char PICTUREBOOK_PATH[]; };
struct WF_Devil : WF_KindTexts<WF_KIND_DEVIL> { static const char PICTUREBOOK_PATH[]; };
struct WF_Afro : WF_KindTexts<WF_KIND_AFRO> { static const char PICTUREBOOK_PATH[]; };
struct WF_King : WF_KindTexts<WF_KIND_KING> { static const char PICTUREBOOK_PATH[]; };

// The rotten water flea: it never escapes the syringe and never rots again.
struct WF_Rot : WF_KindTexts<WF_KIND_ROT> {
    // Declared as in the one-line classes, because this kind's picture comes from the picture book
    // in the same way.
    static const char PICTUREBOOK_PATH[];
    // WF_Manager::getWFData passes this to the new water flea after its general set-up, so it
    // replaces whatever that set-up chose.
    static constexpr bool isDropOut() { return false; }
    // The time has no name because it is ignored: the answer is false for whatever is passed. In
    // the tank the same rule shows as a rot time of 0, which WF_Manager::recreateWFs does not
    // treat as a deadline since it asks for at least 1.
    static constexpr bool isRotted(long) { return false; }
};

// Each class has its own instantiation of WF_KindTexts as base, so the classes share no common
// base type. They cannot be kept in one container or chosen through a base pointer.
struct WF_Snowman : WF_KindTexts<WF_KIND_SNOWMAN> { static const char PICTUREBOOK_PATH[]; };
struct WF_Snowbord : WF_KindTexts<WF_KIND_SNOWBORD> { static const char PICTUREBOOK_PATH[]; };
struct WF_Ricecake : WF_KindTexts<WF_KIND_RICECAKE> { static const char PICTUREBOOK_PATH[]; };
struct WF_Liondance : WF_KindTexts<WF_KIND_LIONDANCE> { static const char PICTUREBOOK_PATH[]; };
struct WF_Monkey : WF_KindTexts<WF_KIND_MONKEY> { static const char PICTUREBOOK_PATH[]; };
struct WF_Heartbreak : WF_KindTexts<WF_KIND_HEARTBREAK> { static const char PICTUREBOOK_PATH[]; };
struct WF_Okame : WF_KindTexts<WF_KIND_OKAME> { static const char PICTUREBOOK_PATH[]; };
struct WF_Oni : WF_KindTexts<WF_KIND_ONI> { static const char PICTUREBOOK_PATH[]; };
struct WF_Obligation : WF_KindTexts<WF_KIND_OBLIGATION> { static const char PICTUREBOOK_PATH[]; };
struct WF_Chocolate : WF_KindTexts<WF_KIND_CHOCOLATE> { static const char PICTUREBOOK_PATH[]; };
struct WF_Graduate : WF_KindTexts<WF_KIND_GRADUATE> { static const char PICTUREBOOK_PATH[]; };
// The enumerator and the class split the words differently; only the template argument ties them
// together.
struct WF_theEmperordoll : WF_KindTexts<WF_KIND_THE_EMPERORDOLL> { static const char PICTUREBOOK_PATH[]; };
struct WF_theEmpressdoll : WF_KindTexts<WF_KIND_THE_EMPRESSDOLL> { static const char PICTUREBOOK_PATH[]; };
struct WF_Plum : WF_KindTexts<WF_KIND_PLUM> { static const char PICTUREBOOK_PATH[]; };
struct WF_Whiteday : WF_KindTexts<WF_KIND_WHITEDAY> { static const char PICTUREBOOK_PATH[]; };
struct WF_Youngleaf : WF_KindTexts<WF_KIND_YOUNGLEAF> { static const char PICTUREBOOK_PATH[]; };
struct WF_newRecruit : WF_KindTexts<WF_KIND_NEW_RECRUIT> { static const char PICTUREBOOK_PATH[]; };
struct WF_Threecolors : WF_KindTexts<WF_KIND_THREECOLORS> { static const char PICTUREBOOK_PATH[]; };
struct WF_Cherry : WF_KindTexts<WF_KIND_CHERRY> { static const char PICTUREBOOK_PATH[]; };
struct WF_Easter : WF_KindTexts<WF_KIND_EASTER> { static const char PICTUREBOOK_PATH[]; };
struct WF_Warrior : WF_KindTexts<WF_KIND_WARRIOR> { static const char PICTUREBOOK_PATH[]; };
struct WF_Oakleaf : WF_KindTexts<WF_KIND_OAKLEAF> { static const char PICTUREBOOK_PATH[]; };
struct WF_Littlecarp : WF_KindTexts<WF_KIND_LITTLECARP> { static const char PICTUREBOOK_PATH[]; };
struct WF_Mothercarp : WF_KindTexts<WF_KIND_MOTHERCARP> { static const char PICTUREBOOK_PATH[]; };
struct WF_Fathercarp : WF_KindTexts<WF_KIND_FATHERCARP> { static const char PICTUREBOOK_PATH[]; };
struct WF_Teruteru : WF_KindTexts<WF_KIND_TERUTERU> { static const char PICTUREBOOK_PATH[]; };
struct WF_Raincoat : WF_KindTexts<WF_KIND_RAINCOAT> { static const char PICTUREBOOK_PATH[]; };
struct WF_Umbrella : WF_KindTexts<WF_KIND_UMBRELLA> { static const char PICTUREBOOK_PATH[]; };
struct WF_Snail : WF_KindTexts<WF_KIND_SNAIL> { static const char PICTUREBOOK_PATH[]; };
// A further kind needs its enumerator, a class here, a path in wf_kinds.cpp, an entry at the same
// index of the text table and a place in the catalogue.
struct WF_Frog : WF_KindTexts<WF_KIND_FROG> { static const char PICTUREBOOK_PATH[]; };
