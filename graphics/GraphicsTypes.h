#pragma once
// The records the graphics classes hand to GDI+ unchanged: the platform's own types, so
// both builds keep GDI+'s layouts.
#include <cstdint>

#include "graphics/GdiPlusApi.h"

namespace kx {

using ArgbColor = std::uint32_t;  // 0xAARRGGBB
using PointF = Gdiplus::PointF;
using Point = Gdiplus::Point;
using RectF = Gdiplus::RectF;
using Rect = Gdiplus::Rect;
using SizeF = Gdiplus::SizeF;

// GDI+'s PixelFormat32bppARGB.
constexpr int kPixelFormat32bppArgb = 0x26200A;

}  // namespace kx
