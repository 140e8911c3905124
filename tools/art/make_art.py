#!/usr/bin/env python3
"""Draws the installer's own interface pictures and writes them under payload/art/.

The output is committed; run this again only when a picture changes:
    python3 tools/art/make_art.py
Pure standard library, so the pictures come out byte-identical everywhere.
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "payload", "art")


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def set(self, x, y, rgba):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = list(rgba)

    def get(self, x, y):
        return tuple(self.px[y * self.w + x])

    def blend(self, x, y, rgb, a):
        """Source-over of an rgb colour at coverage a (0..1) onto the canvas."""
        if not (0 <= x < self.w and 0 <= y < self.h) or a <= 0:
            return
        dr, dg, db, da = self.px[y * self.w + x]
        sa = a
        oa = sa + (da / 255.0) * (1 - sa)
        if oa <= 0:
            return
        def mix(s, d):
            return int(round((s * sa + d * (da / 255.0) * (1 - sa)) / oa))
        self.px[y * self.w + x] = [mix(rgb[0], dr), mix(rgb[1], dg), mix(rgb[2], db), int(round(oa * 255))]

    def rect(self, x, y, w, h, rgba):
        for j in range(y, y + h):
            for i in range(x, x + w):
                self.set(i, j, rgba)

    def box(self, x, y, size, border, fill):
        self.rect(x, y, size, size, border)
        self.rect(x + 1, y + 1, size - 2, size - 2, fill)

    def column(self, x, rgba):
        for j in range(self.h):
            self.set(x, j, rgba)

    def thick_line(self, x0, y0, x1, y1, width, rgb):
        """Antialiased stroke: coverage from the distance of each pixel centre to the segment."""
        for j in range(self.h):
            for i in range(self.w):
                px, py = i + 0.5, j + 0.5
                dx, dy = x1 - x0, y1 - y0
                t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
                cx, cy = x0 + t * dx, y0 + t * dy
                d = ((px - cx) ** 2 + (py - cy) ** 2) ** 0.5
                cov = max(0.0, min(1.0, width / 2.0 + 0.5 - d))
                self.blend(i, j, rgb, cov)

    def paste(self, other, ox, oy):
        for j in range(other.h):
            for i in range(other.w):
                self.set(ox + i, oy + j, other.get(i, j))

    def png(self):
        raw = b"".join(b"\x00" + bytes(c for p in self.px[y * self.w:(y + 1) * self.w] for c in p)
                       for y in range(self.h))
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

    def ico(self):
        """A one-image .ico with a 32-bit BGRA DIB and an all-zero AND mask."""
        rows = []
        for y in range(self.h - 1, -1, -1):
            rows.append(b"".join(bytes((p[2], p[1], p[0], p[3])) for p in self.px[y * self.w:(y + 1) * self.w]))
        mask_row = ((self.w + 31) // 32) * 4
        dib = (struct.pack("<IiiHHIIiiII", 40, self.w, self.h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
               + b"".join(rows) + b"\x00" * (mask_row * self.h))
        return (struct.pack("<HHH", 0, 1, 1)
                + struct.pack("<BBBBHHII", self.w % 256, self.h % 256, 0, 0, 1, 32, len(dib), 22) + dib)


def hexrgb(s, a=255):
    return (int(s[1:3], 16), int(s[3:5], 16), int(s[5:7], 16), a)


GREEN = (0x5D, 0x97, 0x02)
MAGENTA = (255, 0, 255, 255)
PURPLE = (0x7F, 0, 0x7F, 255)


def tick(w, h, scale, ox=0.0, oy=0.0):
    c = Canvas(w, h)
    pts = [(0.12, 0.55), (0.40, 0.85), (0.90, 0.15)]
    p = [(ox + x * scale[0], oy + y * scale[1]) for x, y in pts]
    width = max(2.0, scale[0] * 0.2)
    c.thick_line(p[0][0], p[0][1], p[1][0], p[1][1], width, GREEN)
    c.thick_line(p[1][0], p[1][1], p[2][0], p[2][1], width, GREEN)
    return c


def check_box_glyphs():
    strip = Canvas(131, 16)
    frames = []
    frames.append(tick(21, 16, (16, 15), 2.5, 0.5))                      # 1 large tick
    f = Canvas(21, 16); f.box(2, 2, 14, hexrgb("#83929D"), hexrgb("#E6EAED")); frames.append(f)  # 2 hover box
    f = Canvas(21, 16); f.box(2, 2, 14, hexrgb("#909090", 191), hexrgb("#E9E9E9", 191))
    t = tick(21, 16, (12, 11), 3.0, 3.0)
    for j in range(16):
        for i in range(21):
            r, g, b, a = t.get(i, j)
            f.blend(i, j, (r, g, b), a / 255.0)
    frames.append(f)                                                     # 3 tick over a box
    frames.append(f)                                                     # 4 same as 3
    f = Canvas(21, 16); f.box(2, 2, 14, hexrgb("#909090", 191), hexrgb("#E9E9E9", 191)); frames.append(f)  # 5 normal
    f = Canvas(21, 16); f.box(2, 2, 14, hexrgb("#83929D"), hexrgb("#D0D8DD")); frames.append(f)  # 6 disabled
    x = 0
    for n, fr in enumerate(frames):
        strip.paste(fr, x, 0)
        x += 21
        if n < 5:
            strip.column(x, MAGENTA)
            x += 1
    return strip


def aux_glyphs():
    strip = Canvas(74, 14)
    x = 0
    for n in range(5):
        f = Canvas(14, 14)
        # Small arrow/dot glyphs; nothing in the program draws from this strip.
        cx = 7
        for j in range(14):
            for i in range(14):
                d = ((i + 0.5 - cx) ** 2 + (j + 0.5 - 7) ** 2) ** 0.5
                cov = max(0.0, min(1.0, 2.5 + n * 0.6 - d))
                f.blend(i, j, (0x33, 0x66, 0xCC), cov)
        strip.paste(f, x, 0)
        x += 14
        if n < 4:
            strip.column(x, PURPLE)
            x += 1
    return strip


def app_icon():
    c = Canvas(48, 48)
    for j in range(48):
        for i in range(48):
            dx, dy = i + 0.5 - 24, j + 0.5 - 24
            d = (dx * dx + dy * dy) ** 0.5
            cov = max(0.0, min(1.0, 22.5 - d))
            shade = int(0x30 + 0x60 * (j / 47.0))
            c.blend(i, j, (0x10, shade, 0xD0), cov)
    # A white speaker-like "k" mark: two strokes.
    c.thick_line(17, 12, 17, 36, 4.0, (255, 255, 255))
    c.thick_line(19, 25, 32, 12, 4.0, (255, 255, 255))
    c.thick_line(21, 23, 33, 36, 4.0, (255, 255, 255))
    return c


def caption_icon(kind, w, h, rgb):
    """One caption glyph centred in a w x h frame: skin, menu, min, max, restore, close."""
    c = Canvas(w, h)
    cx, cy = w / 2.0, h / 2.0
    line = lambda x0, y0, x1, y1: c.thick_line(cx + x0, cy + y0, cx + x1, cy + y1, 1.4, rgb)
    if kind == "close":
        line(-4, -4, 4, 4); line(-4, 4, 4, -4)
    elif kind == "min":
        line(-5, 3, 5, 3)
    elif kind == "max":
        line(-5, -4, 5, -4); line(-5, 4, 5, 4); line(-5, -4, -5, 4); line(5, -4, 5, 4); line(-5, -3, 5, -3)
    elif kind == "restore":
        line(-5, -1, 3, -1); line(-5, 5, 3, 5); line(-5, -1, -5, 5); line(3, -1, 3, 5)
        line(-2, -4, 6, -4); line(6, -4, 6, 2)
    elif kind == "menu":
        line(-5, -3, 5, -3); line(-5, 0, 5, 0); line(-5, 3, 5, 3)
    elif kind == "skin":
        line(-5, -3, -2, -5); line(-2, -5, 2, -5); line(2, -5, 5, -3); line(-5, -3, -5, 5); line(5, -3, 5, 5); line(-5, 5, 5, 5)
    return c


def caption_frame(kind, w, state, close):
    """States: 0 normal, 1 hover, 2 pressed, 3 disabled."""
    f = Canvas(w, 20)
    if state in (1, 2):
        if close:
            bg = (0xE8, 0x11, 0x23, 255) if state == 1 else (0xB0, 0x0C, 0x1A, 255)
        else:
            bg = (255, 255, 255, 70) if state == 1 else (0, 0, 0, 60)
        f.rect(0, 0, w, 20, bg)
    fg = (0x9A, 0xA4, 0xB0) if state == 3 else (255, 255, 255)
    icon = caption_icon(kind, w, 20, fg)
    for j in range(20):
        for i in range(w):
            r, g, b, a = icon.get(i, j)
            f.blend(i, j, (r, g, b), a / 255.0)
    return f


def join_strip(frames, separator):
    width = sum(fr.w for fr in frames) + len(frames) - 1
    strip = Canvas(width, frames[0].h)
    x = 0
    for n, fr in enumerate(frames):
        strip.paste(fr, x, 0)
        x += fr.w
        if n < len(frames) - 1:
            strip.column(x, separator)
            x += 1
    return strip


def caption_strip0():
    # 26 frames of 28 then 4 of 42: 1-5 spare, skin 6-9, 10 spare, menu 11-14, min 15-18,
    # max 19-22, restore 23-26 (normal, hover, pressed, disabled), close 27-30.
    kinds = {6: "skin", 11: "menu", 15: "min", 19: "max", 23: "restore"}
    frames = []
    n = 1
    while n <= 26:
        if n in kinds:
            frames += [caption_frame(kinds[n], 28, st, False) for st in range(4)]
            n += 4
        else:
            frames.append(caption_frame("menu", 28, 3, False))
            n += 1
    frames += [caption_frame("close", 42, st, True) for st in range(4)]
    return join_strip(frames, PURPLE)


def caption_strip1():
    # 3 of 39 (close), then 15 of 28: max 4-6, restore 7-9, min 10-12, menu 13-15, skin 16-18.
    frames = [caption_frame("close", 39, st, True) for st in range(3)]
    for kind in ("max", "restore", "min", "menu", "skin"):
        frames += [caption_frame(kind, 28, st, False) for st in range(3)]
    return join_strip(frames, MAGENTA)


def tick_picture():
    return tick(13, 12, (12, 11), 0.5, 0.5)


def main():
    os.makedirs(OUT, exist_ok=True)
    outputs = {
        "check-box-glyphs.png": check_box_glyphs().png(),
        "aux-glyphs.png": aux_glyphs().png(),
        "check-mark.png": tick_picture().png(),
        "caption-strip-0.png": caption_strip0().png(),
        "caption-strip-1.png": caption_strip1().png(),
        "app-icon.ico": app_icon().ico(),
    }
    for name, data in outputs.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
        print(f"{name}: {len(data)} bytes")


if __name__ == "__main__":
    main()
