#pragma once

#include <cstdint>

// The one place where a sockets error number becomes words. The text lives in
// a buffer shared by all calls: each call overwrites the previous text.
const char* GetWinSockErrorText(std::int32_t error);
