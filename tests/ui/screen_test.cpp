// The lookup dialog's template rendered in the cell grid, read as text.
#include "res/resources.h"
#include "tests/ui/ui_fixture.h"

namespace {

using namespace ui;

LRESULT CenteringProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) {
        CenterWindowOn(dlg, WorkArea());
        return TRUE;
    }
    if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

class Screen : public testing_support::UiTest {};

TEST_F(Screen, LookupTemplateFitsEightyByTwentyFour) {
    std::string screen;
    RECT client{};
    Script({[&] {
                const HWND dlg = EnumTopLevelWindows().back();
                GetClientRect(dlg, &client);
                screen = driver.ScreenText();
                driver.Key(VK_ESCAPE);
            }});
    EXPECT_EQ(DialogBoxIndirectParam(kLookupDialogTemplate, nullptr, CenteringProc, 0), IDCANCEL);
    EXPECT_EQ(client.Width(), 69);
    EXPECT_EQ(client.Height(), 22);
    const std::string expected = ReadFile(std::string(QUOLT_TEST_DIR) + "/ui/screens/lookup_template.txt");
    EXPECT_EQ(screen, expected) << screen;
}

}  // namespace
