#pragma once
// The platform names the wrapper sources spell most often, declared one by one (never a
// whole-namespace using: the platform's C++ classes share our class names). Include only
// from .cpp files.
#include "graphics/GdiPlusApi.h"

namespace kx {
namespace flat {
using Gdiplus::ARGB;
using Gdiplus::CombineMode;
using Gdiplus::CompositingMode;
using Gdiplus::CompositingQuality;
using Gdiplus::CoordinateSpace;
using Gdiplus::FlushIntention;
using Gdiplus::GpBitmap;
using Gdiplus::GpBrush;
using Gdiplus::GpGraphics;
using Gdiplus::GpImage;
using Gdiplus::GpImageAttributes;
using Gdiplus::GpMatrix;
using Gdiplus::GpPath;
using Gdiplus::GpPen;
using Gdiplus::GpRegion;
using Gdiplus::GpSolidFill;
using Gdiplus::GpStatus;
using Gdiplus::GpTexture;
using Gdiplus::GraphicsContainer;
using Gdiplus::GraphicsState;
using Gdiplus::InterpolationMode;
using Gdiplus::MatrixOrder;
using Gdiplus::Ok;
using Gdiplus::PixelOffsetMode;
using Gdiplus::REAL;
using Gdiplus::SmoothingMode;
using Gdiplus::TextRenderingHint;
using Gdiplus::Unit;
using Gdiplus::WrapMode;
}  // namespace flat
}  // namespace kx
