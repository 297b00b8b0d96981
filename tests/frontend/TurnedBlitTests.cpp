// A picture turned by a large angle, drawn straight onto the software renderer's surface.
#include "FrontendTest.h"

#include "engine/Resources.h"
#include "frontend/TurnedBlit.h"

#include <SDL_image.h>

#include <cmath>
#include <memory>

namespace Quillfen::Test {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The opaque fill is the colour the tests recognise as untouched background, 0xFF285AA0 when read
// back through At. The 32-bit format is what lets At read a pixel as one Uint32.
Surface Canvas(int w, int h) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 40, 90, 160, 255));
    return s;
}

Surface Picture() {
    // Converted to the canvas's format whatever the file holds. The loaded surface is freed on
    // return and the caller owns the converted copy.
    Surface loaded(IMG_Load((std::string(QUILLFEN_SOURCE_RESOURCES) + "/Sprites/UI/result_rays.png").c_str()), &SDL_FreeSurface);
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
}

Uint32 At(const SDL_Surface* s, int x, int y) {
    // The pitch is in bytes and may include padding, so the row offset is added before the cast to
    // 32-bit pixels. There is no bounds check: x and y must lie inside the surface.
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

int Difference(Uint32 a, Uint32 b) {
    int worst = 0;
    // The largest gap among the three colour channels; alpha, in the top byte, is ignored. For
    // 0x102030 and 0x122830 the gaps are 0, 8 and 2, so the result is 8.
    for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

// The picture turned by `degrees` about the canvas centre, at its own size.
Frontend::TurnedPicture Turn(const SDL_Surface* picture, const SDL_Surface* canvas, double degrees) {
    // The mapping runs backwards, from a canvas pixel to a picture position, so the coefficients
    // are those of the inverse rotation. The canvas centre maps to the picture's centre at any
    // angle.
    const double r = degrees * 3.14159265358979 / 180, cs = std::cos(r), sn = std::sin(r);
    const double cx = canvas->w / 2.0, cy = canvas->h / 2.0;
    Frontend::TurnedPicture t;
    // Only the pointer is kept, so the picture must outlive the returned value.
    t.pixels = picture;
    t.part = {0, 0, picture->w, picture->h};
    // u = cs (x - cx) + sn (y - cy) + w / 2, v = -sn (x - cx) + cs (y - cy) + h / 2
    t.ux = cs, t.uy = sn, t.u0 = -cs * cx - sn * cy + picture->w / 2.0;
    t.vx = -sn, t.vy = cs, t.v0 = sn * cx - cs * cy + picture->h / 2.0;
    return t;
}

TEST(TurnedBlit, DrawsThePictureWhereSdlDrawsItTurned) {
    const Surface picture = Picture();
    ASSERT_TRUE(picture);
    for (const double degrees : {30.0, -75.0, 180.0}) {
        SCOPED_TRACE(degrees);
        Surface mine = Canvas(800, 800), sdl = Canvas(800, 800);
        ASSERT_TRUE(Frontend::TurnedBlit::Draw(mine.get(), {0, 0, 800, 800}, Turn(picture.get(), mine.get(), degrees)));

        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl.get());
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture.get());
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const double r = degrees * 3.14159265358979 / 180, cs = std::cos(r), sn = std::sin(r);
        const float hw = static_cast<float>(picture->w) / 2, hh = static_cast<float>(picture->h) / 2;
        // The forward rotation, opposite to the mapping in Turn, about 400,400, the centre of the
        // 800 canvas. At 180 degrees the corner (-hw, -hh) lands at (400 + hw, 400 + hh).
        auto corner = [&](float u, float v, float tu, float tv) {
            return SDL_Vertex{{static_cast<float>(400 + cs * u - sn * v), static_cast<float>(400 + sn * u + cs * v)},
                              {255, 255, 255, 255}, {tu, tv}};
        };
        const SDL_Vertex tl = corner(-hw, -hh, 0, 0), tr = corner(hw, -hh, 1, 0), br = corner(hw, hh, 1, 1), bl = corner(-hw, hh, 0, 1);
        // Two triangles that share the diagonal from tl to br make up the rectangle.
        const SDL_Vertex quad[6] = {tl, tr, br, tl, br, bl};
        SDL_RenderGeometry(renderer, texture, quad, 6, nullptr, 0);
        // SDL may queue drawing commands, so they are flushed to the surface before its pixels are
        // read.
        SDL_RenderPresent(renderer);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);

        // Resampling may pick the neighbouring texel; a pixel counts as different when nothing
        // within a pixel of it in SDL's drawing has its colour.
        int differing = 0, drawn = 0;
        // The one-pixel margin keeps the neighbour lookups below, at x and y plus or minus 1,
        // inside the surface.
        for (int y = 1; y < 799; ++y)
            for (int x = 1; x < 799; ++x) {
                if (Difference(At(mine.get(), x, y), 0xFF285AA0u) > 0) ++drawn;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx) near = Difference(At(mine.get(), x, y), At(sdl.get(), x + dx, y + dy)) <= 8;
                if (!near) ++differing;
            }
        // Makes sure a substantial picture was drawn; two bare backgrounds would otherwise agree
        // perfectly.
        EXPECT_GT(drawn, 100'000);
        // At most half a percent may differ: with 120,000 drawn pixels, fewer than 600.
        EXPECT_LT(differing, drawn / 200) << differing << " of " << drawn;
    }
}

TEST(TurnedBlit, AnyClipDrawsTheSamePixels) {
    const Surface picture = Picture();
    Surface whole = Canvas(700, 700), pieces = Canvas(700, 700);
    // Computed once from whole and reused for pieces, which has the same size, so both draws share
    // one mapping.
    const Frontend::TurnedPicture turned = Turn(picture.get(), whole.get(), 37);
    ASSERT_TRUE(Frontend::TurnedBlit::Draw(whole.get(), {0, 0, 700, 700}, turned));
    // The four clips tile the surface with no gap or overlap: 333 + 367 and 101 + 599 across, 281
    // + 419 down. An overlap would blend translucent pixels twice.
    for (const SDL_Rect clip : {SDL_Rect{0, 0, 333, 281}, SDL_Rect{333, 0, 367, 281}, SDL_Rect{0, 281, 101, 419},
                                SDL_Rect{101, 281, 599, 419}})
        ASSERT_TRUE(Frontend::TurnedBlit::Draw(pieces.get(), clip, turned));
    int differing = 0;
    // Whole pixels are compared, alpha included and without tolerance, so a clip must not shift
    // the sampling even slightly.
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 700; ++x) differing += At(whole.get(), x, y) != At(pieces.get(), x, y);
    EXPECT_EQ(differing, 0);
}

TEST(TurnedBlit, ASurfaceOfAnotherFormatIsLeftToSdl) {
    const Surface picture = Picture();
    Surface narrow(SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 16, SDL_PIXELFORMAT_RGB565), &SDL_FreeSurface);
    // Turn reads only the canvas's width and height, so the 16-bit format matters to Draw alone,
    // which must refuse by returning false.
    EXPECT_FALSE(Frontend::TurnedBlit::Draw(narrow.get(), {0, 0, 100, 100}, Turn(picture.get(), narrow.get(), 20)));
}

} // namespace
} // namespace Quillfen::Test
