#pragma once
// A control's font: what the painters read to draw its caption.
#include <windows.h>

#include "base/ByteBlock.h"

struct FontSpec {
    Text face = "宋体";
    int size = 12;                // points
    int style = 0;                // GDI+ FontStyle bits: 1 bold, 2 italic, 4 underline, 8 strikeout
    COLORREF color = 0;           // 0x00BBGGRR
    int glow = 0;                 // 0/1
    COLORREF glowColor = 0xFFFFFF;
    int glowScale = 4;
};

// The installed-face test the fonts go through; a test may point it elsewhere.
extern bool (*fontFaceInstalled)(const Text& face);
