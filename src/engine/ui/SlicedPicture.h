#pragma once

#include <array>
#include <cstdint>

#include <SDL_rect.h>

class RenderTarget;
class Sprite;
struct SDL_Texture;

// The nine pieces of a sliced UI picture (a window, a panel) composed once into a
// picture of the size shown, for the software renderer: a piece stretched while
// it is blended goes through the renderer's slowest copier, pixel by pixel, and
// windows were a third of a field frame. Kept while the layout holds from frame
// to frame (a window growing every frame is drawn piece by piece). The pieces do
// not overlap, so copying them in unblended and blending the whole gives the same
// pixels as blending each.
class SlicedPicture {
public:
    struct Piece {
        SDL_Rect src;  // in the picture
        SDL_Rect dst;  // in the frame, on whole pixels
    };
    using Pieces = std::array<Piece, 9>;

    SlicedPicture() = default;
    ~SlicedPicture();
    SlicedPicture(const SlicedPicture&) {}  // a copy starts without
    SlicedPicture& operator=(const SlicedPicture&) = delete;

    // Draws the first `count` pieces of `picture` (its texture `texture`, with the
    // copy's colour and alpha already set). False: draw them one by one instead.
    bool draw(RenderTarget& target, const Sprite& picture, SDL_Texture* texture, const Pieces& pieces, int count);

    // Lets the composed picture go (made again when next drawn twice alike).
    void release();

private:
    bool sameLayout(const Sprite& picture, const Pieces& pieces, int count, const SDL_Rect& bounds) const;
    bool compose(RenderTarget& target, const Sprite& picture, SDL_Texture* texture);

    // The layout asked for last (pieces relative to their bounds' corner, so a
    // window that moves keeps it), and what `cache_` holds.
    Pieces layout_{};
    int count_ = 0;
    uint64_t picture_ = 0;
    SDL_Rect bounds_{0, 0, 0, 0};
    SDL_Texture* cache_ = nullptr;
    bool cached_ = false;  // cache_ holds layout_
    RenderTarget* target_ = nullptr;
    uint64_t targetSerial_ = 0;
};
