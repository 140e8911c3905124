// Prints: the cost of one wrapped GDI+ call against the same flat call made directly, and
// the time to decode a window-sized JPEG and PNG from memory.
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "graphics/Bitmap.h"
#include "graphics/Graphics.h"
#include "graphics/SolidBrush.h"

#include "bench/BenchClock.h"

using namespace kx;

namespace {

using bench::now;

// Best of several interleaved rounds of each, in nanoseconds per call: the two loops see
// the same warm caches and the same neighbours on a shared machine.
template <typename A, typename B>
void nsPerCall(int calls, A a, B b, double& bestA, double& bestB) {
    // Starting at 1e30 lets the first round's figures replace these values, and each later round
    // keeps the lower one.
    bestA = bestB = 1e30;
    for (int round = 0; round < 9; ++round) {
        double t0 = now();
        for (int i = 0; i < calls; ++i) a();
        double t1 = now();
        for (int i = 0; i < calls; ++i) b();
        double t2 = now();
        // Seconds per loop times 1e9, divided by calls, gives nanoseconds: 0.004 s for 2000000
        // calls gives 2 ns.
        bestA = std::min(bestA, (t1 - t0) * 1e9 / calls);
        bestB = std::min(bestB, (t2 - t1) * 1e9 / calls);
    }
}

ByteBlock windowPicture(const char* format) {
    Bitmap b;
    // 588 by 438 is the size of the main window's model.
    b.createBlank(588, 438);
    Gdiplus::BitmapData data{};
    b.lockBits(Rect(0, 0, 588, 438), Gdiplus::ImageLockModeWrite, kPixelFormat32bppArgb, data);
    for (int y = 0; y < 438; ++y) {
        auto* row = reinterpret_cast<unsigned*>(static_cast<unsigned char*>(data.Scan0) + y * data.Stride);
        for (int x = 0; x < 588; ++x)
            row[x] = 0xFF000000u | ((x * 255 / 588) << 16) | ((y * 255 / 438) << 8) | (((x ^ y) & 0x3F) + 0x40);
    }
    b.unlockBits(data);
    return b.saveToBytes(Text(format));
}

// Milliseconds per decode: load from the bytes and read every pixel once.
double decodeMs(const ByteBlock& bytes) {
    // Twenty decodes make a round, and the best of three rounds is reported as milliseconds per
    // decode.
    const int n = 20;
    double best = 1e30;
    for (int round = 0; round < 3; ++round) {
        double t0 = now();
        for (int i = 0; i < n; ++i) {
            Bitmap b;
            b.loadFromBytes(bytes);
            Gdiplus::BitmapData data{};
            // Locking the whole picture as 32bpp ARGB makes every pixel available in that format,
            // and the picture is unlocked at once.
            b.lockBits(Rect(0, 0, static_cast<int>(b.getWidth()), static_cast<int>(b.getHeight())),
                       Gdiplus::ImageLockModeRead, kPixelFormat32bppArgb, data);
            b.unlockBits(data);
        }
        best = std::min(best, (now() - t0) * 1e3 / n);
    }
    return best;
}

}  // namespace

int main() {
    Gdiplus::GdiplusStartupInput in;
    ULONG_PTR token = 0;
    if (KX_GDIP(GdiplusStartup, &token, &in, nullptr) != Gdiplus::Ok) {
        std::printf("gdiplus_start failed\n");
        return 1;
    }
    // GetModuleHandleA finds gdiplus.dll, loaded by the startup call, without taking a reference;
    // the flat exports taken from it are the direct side of each comparison.
    HMODULE gdiplus = GetModuleHandleA("gdiplus.dll");
    auto directGetColor = reinterpret_cast<decltype(&Gdiplus::DllExports::GdipGetSolidFillColor)>(
        reinterpret_cast<void*>(GetProcAddress(gdiplus, "GdipGetSolidFillColor")));
    auto directFill = reinterpret_cast<decltype(&Gdiplus::DllExports::GdipFillRectangleI)>(
        reinterpret_cast<void*>(GetProcAddress(gdiplus, "GdipFillRectangleI")));

    SolidBrush brush;
    brush.create(0xFF336699);
    // Volatile, so the stores in both loops cannot be dropped as unused.
    volatile Gdiplus::ARGB sink = 0;
    const int getterCalls = 2000000;
    double direct = 0, wrapped = 0;
    // Both loops store the color into sink, so the difference between them is the wrapper's own
    // cost.
    nsPerCall(
        getterCalls,
        [&] {
            Gdiplus::ARGB c = 0;
            directGetColor(brush.fillHandle(), &c);
            sink = c;
        },
        [&] { sink = brush.getColor(); }, direct, wrapped);
    std::printf("getter_direct %.2f ns\n", direct);
    std::printf("getter_wrapped %.2f ns\n", wrapped);
    // Above 1 the wrapper is slower: 2.2 ns against 2.0 ns gives 1.100.
    std::printf("getter_ratio %.3f x\n", wrapped / direct);

    Bitmap canvas;
    // A 16 by 16 canvas keeps each 4 by 4 fill cheap.
    canvas.createBlank(16, 16);
    Graphics g;
    g.fromImage(canvas);
    const int fillCalls = 20000;
    double fillDirect = 0, fillWrapped = 0;
    nsPerCall(
        fillCalls, [&] { directFill(g.graphicsHandle(), brush.brushHandle(), 0, 0, 4, 4); },
        [&] { g.fillRectangleI(brush, 0, 0, 4, 4); }, fillDirect, fillWrapped);
    std::printf("fill_direct %.1f ns\n", fillDirect);
    std::printf("fill_wrapped %.1f ns\n", fillWrapped);
    std::printf("fill_ratio %.3f x\n", fillWrapped / fillDirect);

    // Both pictures come from the same pixels, so their sizes and decode times differ by format
    // alone.
    ByteBlock jpeg = windowPicture(kImageFormatJpeg);
    ByteBlock png = windowPicture(kImageFormatPng);
    std::printf("jpeg_588x438_bytes %zu bytes\n", jpeg.size());
    std::printf("png_588x438_bytes %zu bytes\n", png.size());
    std::printf("decode_jpeg_588x438 %.2f ms\n", decodeMs(jpeg));
    std::printf("decode_png_588x438 %.2f ms\n", decodeMs(png));
    (void)sink;
    return 0;
}
