#pragma once

// The first start of the game: until the tutorial has been read to its end, the tank view shows
// it and gives a starting gift.
class FirstStart {
public:
    // What the tutorial gives: an ordinary water flea (in the tank view) and these coins.
    static constexpr int kGiftCoins = 10;

    // True until the tutorial has been finished once.
    static bool isDue();
    // The tutorial is not shown again.
    static void finish();
};
