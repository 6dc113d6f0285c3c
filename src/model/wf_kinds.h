#pragma once

#include <cstdint>

// The kind of a water flea. Stored in the save data as a plain integer, so the numbering is fixed.
enum WF_KIND_ID : std::int32_t {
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
    WF_KIND_FROG = 60,
};

// One class per kind: the texts the picture book shows, under the kind's own name.
struct WF_Normal { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Rock { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Leg { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Arm { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Body { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Multiple { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Bird { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Cat { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Dog { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Baby { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_OldMan { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Chicken { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Regent { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Salary { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Daruma { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Bulb { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Drunk { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Samurai { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Punk { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Shark { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Zombie { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Tomato { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Alien { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Ghost { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Sick { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Thunder { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Angel { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Devil { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Afro { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_King { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };

// The rotten water flea: it never escapes the syringe and never rots again.
struct WF_Rot {
    static const char NAME[], DETAIL[], PICTUREBOOK_PATH[];
    static constexpr bool isDropOut() { return false; }
    static constexpr bool isRotted(long) { return false; }
};

struct WF_Snowman { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Snowbord { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Ricecake { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Liondance { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Monkey { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Heartbreak { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Okame { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Oni { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Obligation { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Chocolate { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Graduate { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_theEmperordoll { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_theEmpressdoll { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Plum { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Whiteday { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Youngleaf { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_newRecruit { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Threecolors { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Cherry { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Easter { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Warrior { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Oakleaf { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Littlecarp { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Mothercarp { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Fathercarp { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Teruteru { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Raincoat { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Umbrella { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Snail { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
struct WF_Frog { static const char NAME[], DETAIL[], PICTUREBOOK_PATH[]; };
