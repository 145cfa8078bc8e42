// Icon 128: a globe under a magnifying glass, 32 by 32 and 16 by 16 pixels
// in the 16 standard colours, and a few cells of the same for a terminal.
#include "res/resources.h"

namespace {

const std::uint32_t kPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

const char kRows32[] =
    "................................"
    "................................"
    "..........444444................"
    ".......444CCEECC444............."
    "......44CCCCEECCCC44............"
    ".....4CCCCCCEECCCCCC4..........."
    "....4CCCCCEEEEEECCCCC4.........."
    "...44EEEEEEEEEEEEEEEE44........."
    "...4CCCCEECCEECCEECCCC4........."
    "...4CCCCECCCEECCCECCCC4........."
    "..4CCCCCCCCCEECCCCCCCCC4........"
    "..4CCCCCCCCCEEC000000CC4........"
    "..4EEEEEEEEEE00000000004........"
    "..4EEEEEEEEE000FFFFEE000........"
    "..4CCCCCCCCC00FFFFEEEE00........"
    "..4CCCCCCCC00FFFFEEEEEE00......."
    "...4CCCCECC00FFFEEEEEE400......."
    "...4CCCCEEC00FFEEEEEEE400......."
    "...44EEEEEE00FEEEEEEE4400......."
    "....4CCCCCE00EEEEEEEE4.00......."
    ".....4CCCCC00EEEEEEE4..00......."
    "......44CCCC00EEEE44..00........"
    ".......444CC000E444..0111......."
    "..........4440000000001111......"
    "...............000000.11111....."
    ".......................11111...."
    "........................11111..."
    ".........................11111.."
    "..........................11111."
    "...........................1111."
    "............................111."
    "................................"
    ;

const char kRows16[] =
    "................"
    "....44E44......."
    "...CCCECCC......"
    "..EEEEEEEEE....."
    ".4CCCCECCCC4...."
    ".4CCCCEC00C4...."
    ".EEEEE00FF00...."
    ".4CCCC0FFEE0...."
    ".4CCC0FFEEE40..."
    "..EEE0FEEEE.0..."
    "...CCC0EEE.0...."
    "....44004.011..."
    "........00.111.."
    "............111."
    ".............11."
    "................"
    ;

const char* const kCells[] = {
    " ,--. ",
    "( () )",
    " `--'\\",
};

}  // namespace

const ui::display::IconResource kMainFrameIcon{
    {32, 32, kRows32, kPalette},
    {16, 16, kRows16, kPalette},
    kCells,
    6,
    3,
};
