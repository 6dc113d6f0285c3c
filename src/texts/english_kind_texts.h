/*
 * Supplies the English name and description that belong to a kind number, as a constant array read
 * by index. A row's position is its kind number: kEnglishKindTexts[30] is the thirty-first row,
 * "Rotten Daphnia", and the number in the comment behind a name has no effect. A row must
 * therefore stand at the place of its number, since one inserted earlier shifts those behind it.
 * The table holds only pointers to string literals, which live as long as the program, so a reader
 * has nothing to free. Being constexpr, it is ready before any run-time initialisation that might
 * use it.
 */
#pragma once

#include "texts/kind_text.h"

// The kinds' names and picture-book descriptions in English, by kind number. Every name is the
// kind's look or its season before "Daphnia", short enough to share the popup's top line with
// the number; the descriptions break their lines to fit the popup's text box, in at most four
// lines where the Japanese has room for five.
inline constexpr KindTextTable kEnglishKindTexts = {{
    {"Daphnia",  // 0 WF_Normal
     "A perfectly ordinary,\neveryday daphnia.\nThere are lots of\nthem about."},
    {"Rock Daphnia",  // 1 WF_Rock
     "Its body is as hard\nas stone. Muscle\nDaphnia keeps trying\nto crack it."},
    {"Leggy Daphnia",  // 2 WF_Leg
     "A daphnia that\nmanaged to get legs.\nAnd what lovely\nlegs they are."},
    {"Muscle Daphnia",  // 3 WF_Arm
     "Its mighty arms\ncould crush a rock.\nMaybe. It never skips\na day of training."},
    {"Perfect Daphnia",  // 4 WF_Body
     "Legs and arms at last:\na perfect(?) body. Yet\nlately it feels that\nsomething is missing."},
    {"Split Daphnia",  // 5 WF_Multiple
     "It learned to split\nin two to multiply,\nbut the halves just\nwon't come apart."},
    {"Parakeet Daphnia",  // 6 WF_Bird
     "Looks just like a\nparakeet, but it\ncannot fly. It\ndreams of the sky."},
    {"Cat Daphnia",  // 7 WF_Cat
     "Looks just like a cat\nbut is not a cat.\nIt says \"Meow.\"\n\nIt is not a cat."},
    {"Dog Daphnia",  // 8 WF_Dog
     "Looks just like a dog\nbut is not a dog.\nIt says \"Woof.\"\n\nIt is not a dog."},
    {"Baby Daphnia",  // 9 WF_Baby
     "A newborn daphnia.\nWell, it only\nlooks that way."},
    {"Old Man Daphnia",  // 10 WF_OldMan
     "A daphnia with a\nwhiff of old man.\nIts hair is hanging\non by a thread."},
    {"Rooster Daphnia",  // 11 WF_Chicken
     "Loud in the morning.\nVery, very loud. With\nit around, you may\nnever oversleep again."},
    {"Delinquent Daphnia",  // 12 WF_Regent
     "A daphnia gone bad.\nIts morning hairdo\ntakes forever."},
    {"Salaryman Daphnia",  // 13 WF_Salary
     "Works for a very\ndemanding company.\nA cloud of gloom\nhangs over it."},
    {"Daruma Daphnia",  // 14 WF_Daruma
     "On happy days this\nlucky doll pops up and\nrolls about to\ncelebrate with you."},
    {"Light Bulb Daphnia",  // 15 WF_Bulb
     "Gives off a warm\nglow. Up close it is\nrather dazzling."},
    {"Tipsy Daphnia",  // 16 WF_Drunk
     "Always a little\ntipsy. Never lets go\nof its bottle and\nsmells of sake."},
    {"Samurai Daphnia",  // 17 WF_Samurai
     "Feels it may have\nthe heart of a\nsamurai. The sword\nis really a toy."},
    {"Punk Daphnia",  // 18 WF_Punk
     "Spiky all over.\nSoft at heart."},
    {"Shark Daphnia",  // 19 WF_Shark
     "Has something that\nlooks like sharp\nteeth. Actually eats\nonly plants."},
    {"Zombie Daphnia",  // 20 WF_Zombie
     "Not rotten: fresh!\nIf it seems to want to\nbite you, that is just\nyour imagination."},
    {"Bright Red Daphnia",  // 21 WF_Tomato
     "A juicy daphnia\nthat looks delicious.\n\n*Not for eating."},
    {"Mystery Daphnia",  // 22 WF_Alien
     "Where it came from\nand what it is, no\none knows. It may not\neven be a daphnia."},
    {"Wandering Daphnia",  // 23 WF_Ghost
     "It missed its ride to\nthe other side and now\ndrifts about. It loves\ngiving you a fright."},
    {"Sickly Daphnia",  // 24 WF_Sick
     "Frail and always a\nlittle wobbly. The\nfeeblest of all\ndaphnia."},
    {"Thunder Daphnia",  // 25 WF_Thunder
     "Tries to snatch\nevery belly button\nit can find. A real\nnuisance."},
    {"Archangel Daphnia",  // 26 WF_Angel
     "Often takes the wrong\none up to heaven. Its\n\"anyone will do\" air\nis a little scary."},
    {"Archdevil Daphnia",  // 27 WF_Devil
     "Came to rule this\nworld (of daphnia).\nQuite friendly,\nactually."},
    {"Fever Daphnia",  // 28 WF_Afro
     "Always in the groove\nand full of bounce.\nUp close it makes\nyou see sparkles."},
    {"King Daphnia",  // 29 WF_King
     "The king of all\ndaphnia. Truly the\nlook of a king of\nkings (of daphnia)."},
    {"Rotten Daphnia",  // 30 WF_Rot
     "A daphnia that\nhas gone rotten."},
    {"Snowman Daphnia",  // 31 WF_Snowman
     "A cold-season\ndaphnia, white and\ncold to the touch.\nNot fond of the sun."},
    {"Snowboard Daphnia",  // 32 WF_Snowbord
     "Loves snowy slopes\nand rides a board\nwith skill. Seen only\nin the cold season."},
    {"Mochi Daphnia",  // 33 WF_Ricecake
     "Appears at New Year.\nA tasty-looking\ndaphnia of rice\ncake. So chewy."},
    {"Lion Dance Daphnia",  // 34 WF_Liondance
     "A scary face, but a\nlucky daphnia: a bite\non the head is said to\nbring good luck."},
    {"Monkey Daphnia",  // 35 WF_Monkey
     "Appears only in the\nYear of the Monkey.\nFind it and the\nyear may go well."},
    {"Lovelorn Daphnia",  // 36 WF_Heartbreak
     "Got no chocolate at\nall, then gave some\nand was turned down.\nSo sad."},
    {"Okame Daphnia",  // 37 WF_Okame
     "Appears at Setsubun\nwearing a smiling\nOkame mask. It\ninvites good luck in."},
    {"Ogre Mask Daphnia",  // 38 WF_Oni
     "Appears at Setsubun\nwearing an ogre mask.\nThrow beans at it\nand it runs away."},
    {"Courtesy Daphnia",  // 39 WF_Obligation
     "Clearly just courtesy\nchocolate. A sad one\nthat burns to outdo\nChocolate Daphnia."},
    {"Chocolate Daphnia",  // 40 WF_Chocolate
     "So sweet it smells of\ntrue love. Courtesy\nDaphnia sees it as\na rival."},
    {"Graduate Daphnia",  // 41 WF_Graduate
     "A daphnia taking\na brand new step."},
    {"Emperor Daphnia",  // 42 WF_theEmperordoll
     "Appears for the\nDoll Festival.\nSecretly afraid of\nheights."},
    {"Empress Daphnia",  // 43 WF_theEmpressdoll
     "Appears for the\nDoll Festival.\nIt celebrates girls\ngrowing up."},
    {"Plum Daphnia",  // 44 WF_Plum
     "Appears in March,\nsmelling of plum\nblossom. Often taken\nfor a cherry."},
    {"White Day Daphnia",  // 45 WF_Whiteday
     "A thank-you for a\nValentine's gift. Good\nfriends with\nChocolate Daphnia."},
    {"Sprout Daphnia",  // 46 WF_Youngleaf
     "A daphnia with a\nfresh young sprout.\nThe sprout is not\nsapping it, honest."},
    {"New Hire Daphnia",  // 47 WF_newRecruit
     "Freshly hired, with\neyes full of hope.\nBursting with\nenergy."},
    {"Tricolor Daphnia",  // 48 WF_Threecolors
     "Looks like three\ndumplings on a\nskewer. The three\nare always together."},
    {"Sakura Daphnia",  // 49 WF_Cherry
     "Appears when cherry\nblossoms fall. Likes\ndumplings better\nthan flowers."},
    {"Easter Daphnia",  // 50 WF_Easter
     "Brightly patterned and\nfond of hiding. Find\nit, and something good\nmay happen."},
    {"Helmet Daphnia",  // 51 WF_Warrior
     "Appears in May in a\nfolded paper helmet.\nIts sword is a\nrolled-up newspaper."},
    {"Oak Leaf Daphnia",  // 52 WF_Oakleaf
     "A tasty-looking\ndaphnia of May.\nIts oak-leaf wrap\nsmells lovely."},
    {"Baby Carp Daphnia",  // 53 WF_Littlecarp
     "A small carp-shaped\ndaphnia seen in May.\nIt is by no means\nbeing eaten by a carp."},
    {"Mama Carp Daphnia",  // 54 WF_Mothercarp
     "Appears in May: Baby\nCarp Daphnia's mother,\na size bigger."},
    {"Papa Carp Daphnia",  // 55 WF_Fathercarp
     "Appears in May: Baby\nCarp Daphnia's father.\nThe biggest of all,\nwith a fine moustache."},
    {"Teru Teru Daphnia",  // 56 WF_Teruteru
     "Seen in the rainy\nseason under a white\ncloth. Hang it up to\nkeep the rain away."},
    {"Raincoat Daphnia",  // 57 WF_Raincoat
     "Appears in the rainy\nseason in a raincoat.\nBright yellow and\neasy to spot."},
    {"Rainy Day Daphnia",  // 58 WF_Umbrella
     "Holds an umbrella in\nthe rainy season, not\nto stay dry: it simply\nlikes holding one."},
    {"Snail Daphnia",  // 59 WF_Snail
     "Appears in the rainy\nseason with a big\nshell on its back.\nSurprisingly quick."},
    {"Frog Daphnia",  // 60 WF_Frog
     "Appears in the rainy\nseason looking like\na frog. Ribbit,\nribbit. So noisy."},
}};

// Checks the 61 rows while compiling, so a null or empty string stops the build. With the row of
// kind 5 deleted, "Parakeet Daphnia" would move to 5 and "Frog Daphnia" to 59, leaving row 60 with
// null pointers, which fails here; a 62nd row is already refused by the array's size. The order of
// the rows is not checked, nor are mentions of one kind in another's description. Rock Daphnia's
// text names Muscle Daphnia and Mama Carp's names Baby Carp Daphnia, both with a "\n" inside the
// name, so after renaming a kind, search for its single words.
static_assert(holdsEveryKind(kEnglishKindTexts));
