#pragma once
// Least stand-ins for the painting services the window core calls: enough to keep the
// form's properties and surfaces consistent until the compositor lands.
#include <windows.h>

#include "base/ByteBlock.h"

int deleteMemoryDC(HDC dc);
HDC windowDCExcludingChildren(HWND window, HDC dc = nullptr);
int isNinePatchPicture(const ByteBlock& picture);
int averageImageColor(const ByteBlock& picture, int a = 1000, int b = 0, int c = 0,
                      const Text& fileName = Text());
ByteBlock fadeImageEdges(const ByteBlock& picture, int fadeWidth, int color, int sideFlag,
                         const Text& fileName = Text());
int isFontInstalled(const Text& face);

// What the stand-in renderer has been asked for: the number of renders and the options of
// the last one, so that the callers' requests can be observed until the compositor lands.
struct RenderRequestLog {
    int calls = 0;
    bool present = false;
    bool repaintItems = false;
};
RenderRequestLog& renderRequestLog();
