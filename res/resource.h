// Resource and control numbers of the program.
#pragma once

constexpr int IDR_MAINFRAME = 128;
constexpr int IDD_LOOKUP = 102;
constexpr int IDD_QUERYING = 131;

constexpr int IDC_OFFICIAL_NAME = 1000;
constexpr int IDC_NAME = 1001;
constexpr int IDC_ALIASES = 1005;
constexpr int IDC_ADDRESSES = 1006;
constexpr int IDC_STATIC = 0xFFFF;  // -1: no identifier
