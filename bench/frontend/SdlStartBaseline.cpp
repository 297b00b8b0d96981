// The floor of a start: a program that links the four SDL libraries the game links and does
// nothing else. tools/measure.py compares the headless game's start with it.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

int main(int, char**) {
    // One call into each library, so that no linker leaves one out.
    SDL_version version;
    SDL_GetVersion(&version);
    return TTF_Linked_Version() && IMG_Linked_Version() && Mix_Linked_Version() ? 0 : 1;
}
