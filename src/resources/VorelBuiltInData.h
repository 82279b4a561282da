#pragma once

// Lookup of the data files compiled into the library, by their entry name
// (the file name with its dots turned into underscores, e.g. "FONT_LCD_ttf").
// Returns the entry's bytes and sets size, or returns nullptr and sets size to 0.
// The bytes are constant data of the executable: read them in place.
const char* getBuiltInData (const char* name, int& size);

// The hash by which entries are found: h = 31 * h + c over the bytes of the name,
// each byte taken as a signed 8-bit value, in wrapping 32-bit arithmetic.
unsigned int getBuiltInDataHash (const char* name);
