// The memory-buffer canvas writes only inside its clip and its buffer's
// rows, whatever their stride, with opaque pixels, by X's pixel rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/display/pixel/raster/raster_canvas.h"

namespace ui::display {
namespace {

constexpr std::uint32_t kUntouched = 0x12345678;

// A buffer of width by height with two spare words at the end of each row.
struct Buffer {
    int width, height, words;
    std::vector<std::uint32_t> pixels;
    Buffer(int w, int h) : width(w), height(h), words(w + 2), pixels(static_cast<std::size_t>(words * h), kUntouched) {}
    PixelBuffer View() { return {pixels.data(), width, height, words * 4}; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * words + x)]; }
    // Rows of '#' where the colour is, '.' where untouched, '?' elsewhere.
    std::string Picture(std::uint32_t colour) const {
        std::string out;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < words; ++x)
                out += At(x, y) == colour ? '#' : At(x, y) == kUntouched ? '.' : '?';
            out += '\n';
        }
        return out;
    }
};

TEST(RasterCanvas, FillsOnlyInsideTheClipAndTheRows) {
    struct Case {
        Rect clip, fill;
        const char* picture;
    } cases[] = {
        {{1, 1, 4, 3}, {0, 0, 9, 9}, ".......\n.###...\n.###...\n.......\n"},
        {{-5, -5, 50, 50}, {3, 2, 40, 40}, ".......\n.......\n...##..\n...##..\n"},
        {{0, 0, 5, 4}, {-3, -3, 1, 1}, "#......\n.......\n.......\n.......\n"},
        {{2, 2, 2, 4}, {0, 0, 5, 4}, ".......\n.......\n.......\n.......\n"},
    };
    for (const Case& c : cases) {
        Buffer b(5, 4);
        RasterCanvas canvas;
        canvas.Target(b.View());
        canvas.SetClip(c.clip);
        canvas.Fill(c.fill, 0x336699);
        EXPECT_EQ(b.Picture(0xFF336699), c.picture);
    }
}

TEST(RasterCanvas, PolygonsTakeThePixelsWhoseCentresAreInside) {
    struct Case {
        std::vector<Point> corners;
        const char* picture;
    } cases[] = {
        // A rectangle's corners give what a filled rectangle gives.
        {{{1, 1}, {4, 1}, {4, 3}, {1, 3}}, "........\n.###....\n.###....\n........\n........\n"},
        // Edges hold the pixels with the inside to their right or below (as
        // XFillPolygon draws these under Xvfb).
        {{{0, 0}, {4, 0}, {0, 4}}, "####....\n###.....\n##......\n#.......\n........\n"},
        // A corner alone on its row, as X leaves it, is not drawn.
        {{{3, 0}, {6, 3}, {0, 3}}, "........\n..##....\n.####...\n........\n........\n"},
    };
    for (const Case& c : cases) {
        Buffer b(6, 5);
        RasterCanvas canvas;
        canvas.Target(b.View());
        canvas.FillPolygon(c.corners, 0xFFFF00);
        EXPECT_EQ(b.Picture(0xFFFFFF00), c.picture);
    }
}

TEST(RasterCanvas, LinesTakeThePixelsXDraws) {
    // As XDrawLines draws these under Xvfb: the thinnest lines a pixel a
    // step, halves rounded as X rounds them; wide ones butt-ended and
    // mitred where they turn.
    struct Case {
        std::vector<Point> points;
        int width;
        const char* picture;
    } cases[] = {
        {{{0, 0}, {4, 2}}, 0, "#........\n.##......\n...##....\n.........\n.........\n.........\n"},
        {{{0, 0}, {4, 2}}, 2, "###......\n#####....\n..##.....\n.........\n.........\n.........\n"},
        {{{4, 2}, {0, 0}}, 0, "##.......\n..##.....\n....#....\n.........\n.........\n.........\n"},
        {{{4, 2}, {0, 0}}, 2, "###......\n#####....\n..##.....\n.........\n.........\n.........\n"},
        {{{0, 4}, {4, 2}}, 0, ".........\n.........\n...##....\n.##......\n#........\n.........\n"},
        {{{0, 4}, {4, 2}}, 2, ".........\n.........\n..##.....\n#####....\n###......\n.........\n"},
        {{{4, 2}, {0, 4}}, 0, ".........\n.........\n....#....\n..##.....\n##.......\n.........\n"},
        {{{4, 2}, {0, 4}}, 2, ".........\n.........\n..##.....\n#####....\n###......\n.........\n"},
        {{{1, 0}, {3, 4}}, 0, ".#.......\n..#......\n..#......\n...#.....\n...#.....\n.........\n"},
        {{{1, 0}, {3, 4}}, 2, ".##......\n.##......\n.###.....\n..##.....\n..#......\n.........\n"},
        {{{3, 4}, {1, 0}}, 0, ".#.......\n.#.......\n..#......\n..#......\n...#.....\n.........\n"},
        {{{3, 4}, {1, 0}}, 2, ".##......\n.##......\n.###.....\n..##.....\n..#......\n.........\n"},
        {{{0, 0}, {5, 3}, {0, 4}}, 0, "#........\n.##......\n...##....\n...###...\n###......\n.........\n"},
        {{{0, 0}, {5, 3}, {0, 4}}, 2, "##.......\n####.....\n..####...\n#######..\n######...\n.........\n"},
        {{{5, 0}, {0, 1}, {5, 4}}, 0, "...###...\n###......\n.##......\n...##....\n.....#...\n.........\n"},
        {{{5, 0}, {0, 1}, {5, 4}}, 2, "#####....\n######...\n####.....\n..####...\n....#....\n.........\n"},
    };
    for (const Case& c : cases) {
        Buffer b(7, 6);
        RasterCanvas canvas;
        canvas.Target(b.View());
        canvas.Lines(c.points, c.width, 0x000000);
        EXPECT_EQ(b.Picture(0xFF000000), c.picture) << "width " << c.width << " from " << c.points[0].x << ","
                                                     << c.points[0].y;
    }
}

TEST(RasterCanvas, DiscsTakeThePixelsXFillArcDraws) {
    // As XFillArc draws these whole circles and ellipses under Xvfb.
    struct Case {
        Rect box;
        const char* picture;
    } cases[] = {
        {{1, 1, 6, 6},
         "............\n............\n..####......\n..####......\n..####......\n"
         "..####......\n............\n............\n............\n............\n"},
        {{1, 1, 7, 7},
         "............\n....#.......\n..#####.....\n..#####.....\n.######.....\n"
         "..#####.....\n..#####.....\n............\n............\n............\n"},
        {{1, 1, 8, 5},
         "............\n............\n..######....\n.#######....\n..######....\n"
         "............\n............\n............\n............\n............\n"},
        {{1, 1, 5, 8},
         "............\n...#........\n..###.......\n..###.......\n..###.......\n"
         "..###.......\n..###.......\n..###.......\n............\n............\n"},
        {{1, 1, 9, 9},
         "............\n.....#......\n...#####....\n..#######...\n..#######...\n"
         ".########...\n..#######...\n..#######...\n...#####....\n............\n"},
        {{1, 1, 4, 4},
         "............\n............\n..##........\n..##........\n............\n"
         "............\n............\n............\n............\n............\n"},
        {{1, 1, 3, 3},
         "............\n..#.........\n.##.........\n............\n............\n"
         "............\n............\n............\n............\n............\n"},
    };
    for (const Case& c : cases) {
        Buffer b(10, 10);
        RasterCanvas canvas;
        canvas.Target(b.View());
        canvas.FillDisc(c.box, 0x0000FF);
        EXPECT_EQ(b.Picture(0xFF0000FF), c.picture) << c.box.Width() << " by " << c.box.Height();
    }
}

TEST(RasterCanvas, IconsKeepWhatIsBehindTheirTransparentPixels) {
    static constexpr std::uint32_t palette[16] = {0x000000, 0xFF0000};
    const IconImage icon{2, 2, "1..1", palette};
    Buffer b(5, 4);
    RasterCanvas canvas;
    canvas.Target(b.View());
    canvas.Image({1, 0}, icon, 2);
    EXPECT_EQ(b.Picture(0xFFFF0000), ".##....\n.##....\n...##..\n...##..\n");
}

TEST(RasterCanvas, ALaterTargetIsDrawnWholeAgain) {
    Buffer first(4, 2), second(4, 2);
    RasterCanvas canvas;
    canvas.Target(first.View());
    canvas.SetClip({0, 0, 1, 1});
    canvas.Target(second.View());
    canvas.Fill({0, 0, 4, 2}, 0);
    EXPECT_EQ(second.Picture(0xFF000000), "####..\n####..\n");
    EXPECT_EQ(first.Picture(0xFF000000), "......\n......\n");
}

}  // namespace
}  // namespace ui::display
