// Draws a picture turned by any angle straight onto a software renderer's surface: each output
// pixel takes the picture's pixel under its centre and is blended over what is there, the way
// SDL's triangle drawing does, at a few times the cost of a plain blended copy instead of some
// fifteen. What a pixel gets depends on that pixel alone, so any clip draws the same pixels.
#pragma once

#include <SDL.h>

namespace Quillfen::Frontend {

struct TurnedPicture {
    const SDL_Surface* pixels = nullptr;   // ARGB8888
    SDL_Rect part{};                       // the part of it drawn (picture pixels)
    // Where an output point (x, y) lies in the picture: u = ux x + uy y + u0, v = vx x + vy y + v0.
    double ux = 1, uy = 0, u0 = 0, vx = 0, vy = 1, v0 = 0;
    SDL_Color tint{255, 255, 255, 255};
};

class TurnedBlit {
public:
    TurnedBlit() = delete;
    // Draws within clip; false (nothing drawn) when the target is not a 32-bit RGB surface.
    static bool Draw(SDL_Surface* target, const SDL_Rect& clip, const TurnedPicture& picture);
};

} // namespace Quillfen::Frontend
