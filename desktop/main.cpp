/*
 * Runs the player on the words after the program name, then shuts SDL down.
 */
#include <iostream>
#include <string>
#include <vector>

#include <SDL.h>

#include "desktop/player.h"

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    const int status = desktop::runDaphnia(words, std::cout, std::cerr);
    SDL_Quit();
    return status;
}
