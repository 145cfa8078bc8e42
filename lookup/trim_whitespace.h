#pragma once

// Trims the "C" locale's six whitespace characters from both ends of a
// NUL-terminated text, in place; returns the same pointer.
char* TrimWhitespace(char* text);
