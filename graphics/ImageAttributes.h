#pragma once
// A GDI+ image-attributes object: the colour adjustments (per adjustment type) and the
// wrap mode that GDI+ applies when an image is drawn or a texture made with it.
#include <vector>

#include "graphics/Image.h"
#include "graphics/NativeObject.h"

namespace kx {

// One entry of a remap table, GDI+'s layout.
struct ColorMap {
    ArgbColor oldColor;
    ArgbColor newColor;
};
using ColorMapList = std::vector<ColorMap>;
// 5 x 5 floats, row by row; a colour matrix that is all zero but its diagonal keeps colours.
using ColorMatrix = Gdiplus::ColorMatrix;

class ImageAttributes : public NativeObject {
public:
    ImageAttributes() = default;
    ~ImageAttributes() override { dispose(); }

    // Asks GDI+ even when nothing is held (GDI+ then refuses with InvalidParameter).
    int dispose();
    int create();
    // The target receives the new attributes (none after a failure).
    int clone(NativeObject& target) const;

    // Adjustment types: 0 default, 1 bitmap, 2 brush, 3 pen, 4 text.
    int setToIdentity(int type);
    int reset(int type = 0);
    int setThreshold(float threshold, int type = 0);
    int clearThreshold(int type = 0);
    int setNoOp(int type = 0);
    int clearNoOp(int type = 0);
    int setGamma(float gamma, int type = 0);
    int clearGamma(int type = 0);
    int setColorKeys(ArgbColor low, ArgbColor high, int type = 0);
    int clearColorKeys(int type = 0);
    int setOutputChannel(int channel, int type = 0);
    int clearOutputChannel(int type = 0);
    int setOutputChannelColorProfile(const Text& fileName, int type = 0);
    int clearOutputChannelColorProfile(int type = 0);
    int setRemapTable(ColorMapList& map, int type = 0);
    int clearRemapTable(int type = 0);
    int setWrapMode(int wrapMode, ArgbColor color = 0);
    // The caller's record (its count entries) is adjusted in place. GDI+ adjusts a palette only for a named type, never for the default one, so the
    // type omitted here is the bitmap's.
    int getAdjustedPalette(PaletteRecord& palette, int type = 1);
    int setColorMatrix(const ColorMatrix& matrix, const ColorMatrix* greyMatrix = nullptr, int flags = 0,
                       int type = 0);
    int clearColorMatrix(int type = 0);

    Gdiplus::GpImageAttributes* attributesHandle() const { return attributes_; }

protected:
    void storeHandle(void* handle) override { attributes_ = static_cast<Gdiplus::GpImageAttributes*>(handle); }
    int deleteNative() override { return dispose(); }

private:
    Gdiplus::GpImageAttributes* attributes_ = nullptr;
};

}  // namespace kx
