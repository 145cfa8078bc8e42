// The dialog face an earlier run resolved is opened again while nothing it
// depends on changed, and resolved afresh (and remembered anew) when the
// face's file, the configuration, the request or the memory itself is not
// as it was; a remembered face draws exactly what the resolved one drew.
// Each case has a configuration, fonts and cache folder of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/ui/display/pixel/face_memory.h"
#include "app/ui/display/pixel/font_set.h"
#include "app/ui/display/pixel/pattern_text.h"
#include "app/ui/display/pixel/raster/freetype_fonts.h"

namespace ui::display {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr char32_t kIdeograph = U'\u4e2d';  // in the CJK face, not in DejaVu Sans
constexpr int kPixels = 13;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

ino_t Inode(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Moves a file's modification time on by a second, its content unchanged.
void Touch(const std::string& path) {
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
    timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_sec += 1;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

class FaceMemoryTest : public ::testing::Test {
public:
    void SetUp() override {
        for (const char* f : {kDejaVu, kCjk})
            if (::access(f, R_OK) != 0) GTEST_SKIP() << f << " is missing; scripts/install-deps.sh test installs it";
        char tmpl[] = "/tmp/quolt-face-memory.XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        ASSERT_EQ(::mkdir((m_dir + "/fonts").c_str(), 0700), 0);
        m_font = m_dir + "/fonts/DejaVuSans.ttf";
        Write(m_font, Read(kDejaVu));
        m_cjk = m_dir + "/fonts/wqy-microhei.ttc";
        Write(m_cjk, Read(kCjk));
        m_config = m_dir + "/fonts.conf";
        Write(m_config, "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" + m_dir +
                            "/fonts</dir>\n  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n"
                            "  <alias binding=\"same\"><family>sans-serif</family>"
                            "<prefer><family>DejaVu Sans</family></prefer></alias>\n</fontconfig>\n");
        ::setenv("FONTCONFIG_FILE", m_config.c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (m_dir + "/cache").c_str(), 1);
        m_memory = m_dir + "/cache/quolt/face-raster";
    }
    void TearDown() override {
        // As a new run would find it: nothing of fontconfig loaded.
        FcFini();
        for (const char* name : {"FONTCONFIG_FILE", "XDG_CACHE_HOME", "FC_LANG"}) ::unsetenv(name);
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
    }

    // Resolves the dialog face through fontconfig, which remembers it.
    void ResolveOnce() {
        ASSERT_NE(OpenFreeTypeFonts(kPixels), nullptr);
        ASSERT_EQ(::access(m_memory.c_str(), F_OK), 0) << "nothing remembered";
    }

    // Remembers, as if an earlier run had resolved it, the CJK face in place
    // of DejaVu Sans: a face opened from the memory is then told apart.
    void RememberCjkFace() {
        FcPattern* request = FontSet::Request(kPixels);
        FcPattern* defaults = FcPatternDuplicate(request);
        FcDefaultSubstitute(defaults);  // the memory-buffer driver's own defaults
        FcConfigSubstitute(nullptr, request, FcMatchPattern);
        FcDefaultSubstitute(request);
        FcResult result;
        FcPattern* face = FcFontMatch(nullptr, request, &result);
        ASSERT_NE(face, nullptr);
        FcPatternDel(face, FC_FILE);
        FcPatternDel(face, FC_CHARSET);
        FcPatternAddString(face, FC_FILE, reinterpret_cast<const FcChar8*>(m_cjk.c_str()));
        FaceMemory("raster", defaults).Remember(face);
        FcPatternDestroy(face);
        FcPatternDestroy(defaults);
        FcPatternDestroy(request);
    }

    std::string m_dir, m_font, m_cjk, m_config, m_memory;
};

TEST_F(FaceMemoryTest, MemoryIsTheUsersOwnFile) {
    ResolveOnce();
    struct stat st;
    ASSERT_EQ(::stat(m_memory.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    const std::string text = Read(m_memory);
    EXPECT_NE(text.find("file s " + HexText(m_font)), std::string::npos) << "the face's file is not remembered";
}

// A remembered face draws as the resolved one: same metrics, same advances,
// same glyph masks.
TEST_F(FaceMemoryTest, RememberedFaceDrawsAsResolved) {
    auto picture = [](FontSet& set) {
        auto& font = dynamic_cast<FreeTypeFont&>(set.Primary());
        std::ostringstream out;
        out << font.Ascent() << ' ' << font.Descent() << '\n';
        for (char32_t c = 32; c < 127; ++c) {
            const GlyphMask& g = font.Glyph(font.Index(c));
            out << set.For(c).advance << ' ' << g.left << ' ' << g.top << ' ' << g.width << ' ' << g.rows << ' '
                << HexText(std::string(g.alpha.begin(), g.alpha.end())) << '\n';
        }
        return out.str();
    };
    std::unique_ptr<FontSet> resolved = OpenFreeTypeFonts(kPixels);
    ASSERT_NE(resolved, nullptr);
    const std::string expected = picture(*resolved);
    resolved.reset();
    const ino_t inode = Inode(m_memory);
    ASSERT_NE(inode, 0u);
    FcFini();
    std::unique_ptr<FontSet> remembered = OpenFreeTypeFonts(kPixels);
    ASSERT_NE(remembered, nullptr);
    EXPECT_EQ(Inode(m_memory), inode) << "the face was resolved again, not taken from the memory";
    EXPECT_EQ(picture(*remembered), expected);
    // A character the face lacks still finds its fallback.
    EXPECT_NE(remembered->For(kIdeograph).font, &remembered->Primary());
}

// A pattern's text reads back as the same pattern, every value and every
// character of its set; text that is not a pattern's reads as none.
TEST(PatternTextTest, ReadsBackWhatItWrote) {
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddInteger(p, FC_WEIGHT, -3);
    FcPatternAddDouble(p, FC_PIXEL_SIZE, 13.1);
    FcPatternAddBool(p, FC_ANTIALIAS, FcTrue);
    const FcMatrix matrix{1, 0.25, 0, 1};
    FcPatternAddMatrix(p, FC_MATRIX, &matrix);
    FcCharSet* chars = FcCharSetCreate();
    // A sparse page, a full one (a word of all 32 bits) and the last character.
    for (FcChar32 c : {0x20u, 0x41u, 0x7Eu, 0x10FFFFu}) FcCharSetAddChar(chars, c);
    for (FcChar32 c = 0xFF00; c <= 0xFFFF; ++c) FcCharSetAddChar(chars, c);
    FcPatternAddCharSet(p, FC_CHARSET, chars);
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("en"));
    FcPatternAddLangSet(p, FC_LANG, langs);
    const std::optional<std::string> text = PatternText(p);
    ASSERT_TRUE(text);
    FcPattern* back = PatternFromText(*text);
    ASSERT_NE(back, nullptr) << *text;
    EXPECT_EQ(PatternText(back), text);
    FcCharSet* backChars = nullptr;
    ASSERT_EQ(FcPatternGetCharSet(back, FC_CHARSET, 0, &backChars), FcResultMatch);
    EXPECT_TRUE(FcCharSetEqual(backChars, chars));
    EXPECT_EQ(FcCharSetCount(backChars), 4u + 256u);
    FcPatternDestroy(back);
    FcLangSetDestroy(langs);
    FcCharSetDestroy(chars);
    FcPatternDestroy(p);
    for (const char* bad : {"family s 4g\n", "weight i 12x\n", "weight i\n", "charset c 0:1:2\n",
                            "charset c 0:100000000:0:0:0:0:0:0:0\n", "charset c 0:-1:0:0:0:0:0:0:0\n",
                            "antialias b 1"}) {
        FcPattern* none = PatternFromText(bad);
        EXPECT_EQ(none, nullptr) << bad;
        if (none != nullptr) FcPatternDestroy(none);
    }
}

struct Change {
    const char* name;
    bool fresh;  // the memory still holds
    std::function<void(FaceMemoryTest&, int& pixels)> make;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class FaceMemoryChange : public FaceMemoryTest, public ::testing::WithParamInterface<Change> {};

TEST_P(FaceMemoryChange, UsedOnlyWhileNothingChanged) {
    ResolveOnce();
    RememberCjkFace();
    int pixels = kPixels;
    GetParam().make(*this, pixels);
    if (HasFatalFailure()) return;
    const ino_t before = Inode(m_memory);
    FcFini();
    std::unique_ptr<FontSet> set = OpenFreeTypeFonts(pixels);
    ASSERT_NE(set, nullptr);
    if (GetParam().fresh) {
        EXPECT_TRUE(set->Primary().Has(kIdeograph)) << "the remembered face was not used";
        EXPECT_EQ(Inode(m_memory), before);
    } else {
        EXPECT_FALSE(set->Primary().Has(kIdeograph)) << "a stale memory was used";
        // Remembered anew: the face resolved now.
        EXPECT_NE(Inode(m_memory), before);
        EXPECT_NE(Read(m_memory).find("file s " + HexText(m_font)), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FaceMemoryChange,
    ::testing::Values(
        Change{"NothingChanged", true, [](FaceMemoryTest&, int&) {}},
        Change{"FaceFileTouched", false, [](FaceMemoryTest& c, int&) { Touch(c.m_cjk); }},
        Change{"FaceFileReplaced", false,
               [](FaceMemoryTest& c, int&) {
                   const std::string copy = c.m_cjk + ".new";
                   Write(copy, Read(c.m_cjk));
                   ::rename(copy.c_str(), c.m_cjk.c_str());
               }},
        Change{"ConfigurationTouched", false, [](FaceMemoryTest& c, int&) { Touch(c.m_config); }},
        Change{"FontAddedToAFolder", false,
               [](FaceMemoryTest& c, int&) { Write(c.m_dir + "/fonts/Other.ttf", Read(kDejaVu)); }},
        Change{"OtherConfigurationFile", false,
               [](FaceMemoryTest& c, int&) {
                   const std::string other = c.m_dir + "/other.conf";
                   Write(other, Read(c.m_config));
                   ::setenv("FONTCONFIG_FILE", other.c_str(), 1);
               }},
        Change{"OtherSize", false, [](FaceMemoryTest&, int& pixels) { pixels = kPixels + 1; }},
        Change{"OtherLanguage", false, [](FaceMemoryTest&, int&) { ::setenv("FC_LANG", "fr", 1); }},
        Change{"MemoryReadableByOthers", false,
               [](FaceMemoryTest& c, int&) { ::chmod(c.m_memory.c_str(), 0644); }},
        Change{"MemoryCutShort", false,
               [](FaceMemoryTest& c, int&) {
                   const std::string text = Read(c.m_memory);
                   const std::string cut = c.m_memory + ".cut";
                   Write(cut, text.substr(0, text.size() - 10));
                   ::chmod(cut.c_str(), 0600);
                   ::rename(cut.c_str(), c.m_memory.c_str());
               }}),
    [](const ::testing::TestParamInfo<Change>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ui::display
