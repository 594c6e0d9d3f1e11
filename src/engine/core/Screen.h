#pragma once

// Size of the screen the game draws to, in pixels. The window backend letterboxes
// this screen into its window; headless runs use it as is. The default is the
// portrait design canvas.
class Screen {
public:
    static constexpr int kDesignWidth = 828;
    static constexpr int kDesignHeight = 1475;

    static int width() { return size().w; }
    static int height() { return size().h; }
    static void setSize(int w, int h) {
        if (w > 0 && h > 0) size() = {w, h};
    }

private:
    struct Size {
        int w = kDesignWidth;
        int h = kDesignHeight;
    };
    static Size& size() {
        static Size s;
        return s;
    }
};
