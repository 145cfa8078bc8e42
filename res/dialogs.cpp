#include "app/ui/user/constants.h"
#include "res/resource.h"
#include "res/resources.h"

using namespace ui;

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kListStyle =
    kChild | LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

constexpr DialogItemTemplate kLookupItems[] = {
    {"Button", "&Resolve", IDOK, 46, 150, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"Button", "E&xit", IDCANCEL, 104, 150, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {"Button", "Query", IDC_STATIC, 6, 6, 190, 35, kChild | BS_GROUPBOX},
    {"Static", "&Name or Address:", IDC_STATIC, 13, 20, 59, 8, kChild | SS_LEFT | WS_GROUP},
    {"Edit", "", IDC_NAME, 73, 20, 117, 13, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"Button", "Results", IDC_STATIC, 6, 44, 190, 98, kChild | BS_GROUPBOX},
    {"Static", "&Official Name:", IDC_STATIC, 25, 57, 47, 8, kChild | SS_RIGHT | WS_GROUP},
    {"Edit", "", IDC_OFFICIAL_NAME, 74, 57, 116, 13,
     kChild | ES_READONLY | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"Static", "&Alias Name(s):", IDC_STATIC, 23, 78, 48, 8, kChild | SS_RIGHT | WS_GROUP},
    {"ListBox", "", IDC_ALIASES, 74, 78, 116, 24, kListStyle},
    {"Static", "A&ddress(es):", IDC_STATIC, 30, 110, 42, 8, kChild | SS_RIGHT | WS_GROUP},
    {"ListBox", "", IDC_ADDRESSES, 74, 110, 116, 24, kListStyle},
};

constexpr DialogItemTemplate kQueryingItems[] = {
    {"Button", "&Cancel", IDCANCEL, 81, 45, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"Static", "Querying Name Service...", IDC_STATIC, 66, 16, 84, 8, kChild | SS_LEFT | WS_GROUP},
};

}  // namespace

const DialogTemplate kLookupDialogTemplate{
    IDD_LOOKUP,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT,
    0, 0, 205, 173, "Quolt", "MS Sans Serif", 8, kLookupItems};

const DialogTemplate kQueryingDialogTemplate{
    IDD_QUERYING, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0, 0, 217, 65, "Quolt", "MS Sans Serif", 8, kQueryingItems};
