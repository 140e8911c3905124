// Background pictures and the cross-fade between them.
#include "ui/paint/BackgroundPictures.h"

#include "ui/core/Form.h"
#include "ui/core/WindowProperties.h"

int pngIsNinePatch(const ByteBlock&) { return 0; }

int sampleImageColor(ByteBlock&, const Text&) { return 0; }

ByteBlock fadeImageEdges(const ByteBlock& image, std::optional<int>, int, std::optional<int>, const Text&) {
    return image;
}

void Form::setBackgroundBitmap(const ByteBlock&) {}

void Form::startCrossFade(int periodMs) {
    writeProp(formWindowHandle, prop::crossFading, 1);
    writeProp(formWindowHandle, prop::crossFadeSource, reinterpret_cast<std::intptr_t>(fadePreviousDC.dc()));
    writeProp(formWindowHandle, prop::crossFadeAlpha, 25);
    fadeTimerId = SetTimer(formWindowHandle, 768, static_cast<UINT>(periodMs), nullptr);
    fadeAlpha = 25;
}

void Form::crossFadeStep(int alpha) {
    if (alpha == 250)
        writeProp(formWindowHandle, prop::crossFading, 0);
    else
        writeProp(formWindowHandle, prop::crossFadeAlpha, alpha);
}
