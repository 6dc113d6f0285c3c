/*
 * Defines the picture-book path of each kind's class, the one part of those classes that the
 * header only declares. The definitions run in the order of WF_KIND_ID, and a kind's number stands
 * in its path twice, in the folder and in the file name: WF_Cat, kind 7, gives WF7 and zukan_7.
 * Nothing here computes or checks that match, so a copied or renumbered entry needs both places
 * changed by hand. The arrays are filled from literals, so they need no start-up code and no order
 * of initialisation.
 */
#include "model/wf_kinds.h"

// The header declares the array without a length, and the literal sets it here. This path has 31
// characters plus the closing zero, so the array holds 32 bytes, a size that is known only inside
// this source file.
const char WF_Normal::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF0/zukan_0.png";

const char WF_Rock::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF1/zukan_1.png";

const char WF_Leg::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF2/zukan_2.png";

const char WF_Arm::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF3/zukan_3.png";

const char WF_Body::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF4/zukan_4.png";

const char WF_Multiple::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF5/zukan_5.png";

const char WF_Bird::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF6/zukan_6.png";

const char WF_Cat::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF7/zukan_7.png";

const char WF_Dog::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF8/zukan_8.png";

const char WF_Baby::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF9/zukan_9.png";

// From kind 10 on the number takes two digits in both places, and the earlier ones are not padded:
// 33 characters and the closing zero make 34 bytes. Code that handles paths must not assume one
// length for all kinds.
const char WF_OldMan::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF10/zukan_10.png";

const char WF_Chicken::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF11/zukan_11.png";

const char WF_Regent::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF12/zukan_12.png";

const char WF_Salary::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF13/zukan_13.png";

const char WF_Daruma::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF14/zukan_14.png";

const char WF_Bulb::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF15/zukan_15.png";

const char WF_Drunk::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF16/zukan_16.png";

const char WF_Samurai::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF17/zukan_17.png";

const char WF_Punk::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF18/zukan_18.png";

const char WF_Shark::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF19/zukan_19.png";

const char WF_Zombie::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF20/zukan_20.png";

const char WF_Tomato::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF21/zukan_21.png";

const char WF_Alien::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF22/zukan_22.png";

const char WF_Ghost::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF23/zukan_23.png";

const char WF_Sick::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF24/zukan_24.png";

const char WF_Thunder::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF25/zukan_25.png";

const char WF_Angel::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF26/zukan_26.png";

const char WF_Devil::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF27/zukan_27.png";

const char WF_Afro::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF28/zukan_28.png";

const char WF_King::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF29/zukan_29.png";

// Kind 30 is the one WF_Manager puts in the place of a water flea whose time has run out, so this
// number and this picture must stay together.
const char WF_Rot::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF30/zukan_30.png";

const char WF_Snowman::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF31/zukan_31.png";

const char WF_Snowbord::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF32/zukan_32.png";

const char WF_Ricecake::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF33/zukan_33.png";

const char WF_Liondance::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF34/zukan_34.png";

const char WF_Monkey::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF35/zukan_35.png";

const char WF_Heartbreak::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF36/zukan_36.png";

const char WF_Okame::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF37/zukan_37.png";

const char WF_Oni::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF38/zukan_38.png";

const char WF_Obligation::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF39/zukan_39.png";

const char WF_Chocolate::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF40/zukan_40.png";

const char WF_Graduate::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF41/zukan_41.png";

// The class name must match its declaration letter for letter, small t included, or the definition
// does not compile.
const char WF_theEmperordoll::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF42/zukan_42.png";

const char WF_theEmpressdoll::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF43/zukan_43.png";

const char WF_Plum::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF44/zukan_44.png";

const char WF_Whiteday::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF45/zukan_45.png";

const char WF_Youngleaf::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF46/zukan_46.png";

const char WF_newRecruit::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF47/zukan_47.png";

const char WF_Threecolors::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF48/zukan_48.png";

const char WF_Cherry::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF49/zukan_49.png";

const char WF_Easter::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF50/zukan_50.png";

const char WF_Warrior::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF51/zukan_51.png";

const char WF_Oakleaf::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF52/zukan_52.png";

const char WF_Littlecarp::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF53/zukan_53.png";

const char WF_Mothercarp::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF54/zukan_54.png";

const char WF_Fathercarp::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF55/zukan_55.png";

const char WF_Teruteru::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF56/zukan_56.png";

const char WF_Raincoat::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF57/zukan_57.png";

const char WF_Umbrella::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF58/zukan_58.png";

const char WF_Snail::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF59/zukan_59.png";

// A new kind's definition belongs after this one. Without it the class itself still compiles, but
// code that reads its path fails to link.
const char WF_Frog::PICTUREBOOK_PATH[] = "Image/WaterFlea/WF60/zukan_60.png";
