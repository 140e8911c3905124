#!/usr/bin/python3
"""Draws every picture the installer embeds and writes them under payload/art/.

The output is committed; run this again only when a picture changes:
    tools/art/make_art.py            write every picture
    tools/art/make_art.py --check    rebuild in memory, name each file that differs
Drawn with Pillow (python3-pil) at a multiple of the final size and scaled down; text in
the font the prefix gives "宋体" (WenQuanYi Micro Hei). JPEGs are baseline with a fixed
quality and subsampling; PNG and ICO go through the writers below. Nothing depends on the
clock or on unseeded randomness, so a run on the same libraries gives the same bytes.
"""
import io
import math
import os
import struct
import sys
import time
import zlib

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "payload", "art"))
FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SS = 4            # supersampling factor
JPEG_QUALITY = 90

# The palette: the colours the program itself draws with (the window's border blue,
# #0000FF, frames every page and is not repeated in them).
DIALOG_BLUE = (0x00, 0x66, 0xB2)
CYAN = (0x22, 0xCA, 0xDD)
WHITE = (255, 255, 255)
GREEN = (0x5D, 0x97, 0x02)
MAGENTA = (255, 0, 255, 255)
PURPLE = (0x7F, 0x00, 0x7F, 255)
DEEP_BLUE = (0x00, 0x4E, 0x96)
INK_BLUE = (0x0B, 0x4F, 0x8C)


# ---------------------------------------------------------------- writers

def png_bytes(im):
    """RGBA, 8 bits a channel, filter 0 on every row, no ancillary chunks."""
    im = im.convert("RGBA")
    w, h = im.size
    raw = im.tobytes()
    stride = w * 4
    data = b"".join(b"\x00" + raw[y * stride:(y + 1) * stride] for y in range(h))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b""))


def ico_bytes(im):
    """A one-image .ico: a 32-bit BGRA DIB, bottom-up, with an all-zero AND mask."""
    im = im.convert("RGBA")
    w, h = im.size
    r, g, b, a = im.split()
    bgra = Image.merge("RGBA", (b, g, r, a)).transpose(Image.FLIP_TOP_BOTTOM).tobytes()
    mask_row = ((w + 31) // 32) * 4
    dib = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0) + bgra + b"\x00" * (mask_row * h)
    return (struct.pack("<HHH", 0, 1, 1)
            + struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(dib), 22) + dib)


def jpeg_bytes(im):
    buf = io.BytesIO()
    im.convert("RGB").save(buf, "JPEG", quality=JPEG_QUALITY, subsampling=0, optimize=False, progressive=False)
    return buf.getvalue()


# ---------------------------------------------------------------- drawing helpers

def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def solid(size, rgb, alpha=255):
    return Image.new("RGBA", size, tuple(rgb[:3]) + (alpha,))


def vgradient(size, stops):
    """A vertical RGBA gradient through (position 0..1, (r, g, b[, a])) stops."""
    w, h = size
    col = Image.new("RGBA", (1, h))
    px = col.load()
    stops = [(p, tuple(c) + ((255,) if len(c) == 3 else ())) for p, c in stops]
    for y in range(h):
        t = (y + 0.5) / h
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if t <= p1 or (p1, c1) == stops[-1]:
                u = 0.0 if p1 == p0 else min(1.0, max(0.0, (t - p0) / (p1 - p0)))
                px[0, y] = mix(c0, c1, u)
                break
    return col.resize((w, h), Image.NEAREST)


def mask_layer(size, draw_fn, blur=0):
    """An L mask drawn by draw_fn(ImageDraw), optionally blurred."""
    m = Image.new("L", size, 0)
    draw_fn(ImageDraw.Draw(m))
    if blur:
        m = m.filter(ImageFilter.GaussianBlur(blur))
    return m


def paint(base, fill, mask, opacity=1.0):
    """Source-over of fill (an RGBA image the size of base, or a colour) through an L mask;
    only the mask's bounding box is touched."""
    box = mask.getbbox()
    if not box:
        return
    m = mask.crop(box)
    if opacity < 1.0:
        m = m.point(lambda v: int(round(v * opacity)))
    if isinstance(fill, Image.Image):
        f = fill.crop(box)
        if f.mode == "RGBA":
            a = f.getchannel("A")
            if a.getextrema()[0] < 255:
                m = ImageChops.multiply(m, a)
        layer = f.convert("RGB").convert("RGBA")
    else:
        layer = Image.new("RGBA", m.size, tuple(fill[:3]) + (255,))
    layer.putalpha(m)
    region = base.crop(box)
    region.alpha_composite(layer)
    base.paste(region, box)


def down(im, size):
    return im.resize(size, Image.BOX)


def font(px):
    return ImageFont.truetype(FONT_FILE, int(round(px)), index=0)


def polyline(d, pts, width, fill=255):
    d.line(pts, fill=fill, width=int(round(width)), joint="curve")
    r = width / 2.0
    for x, y in (pts[0], pts[-1]):
        d.ellipse((x - r, y - r, x + r, y + r), fill=fill)


# ---------------------------------------------------------------- small pictures

TICK_POINTS = [(0.10, 0.56), (0.38, 0.86), (0.92, 0.14)]


def tick_mask(w, h, box, stroke):
    """Coverage of a tick inside box (x, y, w, h) in final pixels, as an L image w x h."""
    bx, by, bw, bh = box
    pts = [((bx + px * bw) * SS * 2, (by + py * bh) * SS * 2) for px, py in TICK_POINTS]
    m = mask_layer((w * SS * 2, h * SS * 2), lambda d: polyline(d, pts, stroke * SS * 2))
    return down(m, (w, h))


def tick_layer(w, h, box, stroke, rgb=GREEN):
    im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    paint(im, rgb, tick_mask(w, h, box, stroke))
    return im


def box_frame(border, fill):
    f = Image.new("RGBA", (21, 16), (0, 0, 0, 0))
    d = ImageDraw.Draw(f)
    d.rectangle((2, 2, 15, 15), fill=fill)
    d.rectangle((2, 2, 15, 15), outline=border)
    return f


def join_strip(frames, separator):
    """Frames side by side, one separator column between each two."""
    width = sum(f.width for f in frames) + len(frames) - 1
    h = frames[0].height
    strip = Image.new("RGBA", (width, h), (0, 0, 0, 0))
    x = 0
    for n, f in enumerate(frames):
        strip.paste(f, (x, 0))
        x += f.width
        if n < len(frames) - 1:
            strip.paste(separator, (x, 0, x + 1, h))
            x += 1
    return strip


def check_box_glyphs():
    large = tick_layer(21, 16, (2.5, 0.5, 16, 15), 2.8)                       # 1 the overshoot tick
    hover = box_frame((0x83, 0x92, 0x9D, 255), (0xE6, 0xEA, 0xED, 255))       # 2
    tick = tick_layer(21, 16, (3.0, 3.5, 12, 11), 2.2)                        # 3 and 4, drawn over a box
    normal = box_frame((0x90, 0x90, 0x90, 191), (0xE9, 0xE9, 0xE9, 191))      # 5
    disabled = box_frame((0x83, 0x92, 0x9D, 255), (0xD0, 0xD8, 0xDD, 255))    # 6
    return join_strip([large, hover, tick, tick, normal, disabled], MAGENTA)


def aux_glyphs():
    # Nothing in the program draws from this strip: five dots of growing size.
    frames = []
    for n in range(5):
        r = (2.5 + n * 0.6) * SS
        c = 7 * SS
        m = mask_layer((14 * SS, 14 * SS), lambda d: d.ellipse((c - r, c - r, c + r, c + r), fill=255))
        f = Image.new("RGBA", (14, 14), (0, 0, 0, 0))
        paint(f, DIALOG_BLUE, down(m, (14, 14)))
        frames.append(f)
    return join_strip(frames, PURPLE)


def check_mark():
    """The tick the drawn check box tints. The tint keeps exactly white pixels and gives
    every other pixel alpha 255 - grey, whatever its own alpha: so the tick is opaque
    green, its edge pixels are colours blended toward white at alpha 0 (a soft edge once
    tinted), and everything else is white at alpha 0."""
    cov = tick_mask(13, 12, (0.5, 0.5, 12, 11), 2.0)
    im = Image.new("RGBA", (13, 12))
    src, dst = cov.load(), im.load()
    for y in range(12):
        for x in range(13):
            c = src[x, y] / 255.0
            if c >= 0.5:
                dst[x, y] = GREEN + (255,)
            else:
                dst[x, y] = mix(WHITE, GREEN, c) + (0,)
    return im


def caption_glyph(kind, w, h, rgb, alpha=255):
    """One caption glyph centred in a w x h frame, with a faint shadow so that it reads on
    light pictures too."""
    S2 = SS * 2
    cx, cy = w * S2 / 2.0, h * S2 / 2.0
    segs = {
        "close": [[(-4, -4), (4, 4)], [(-4, 4), (4, -4)]],
        "min": [[(-5, 3), (5, 3)]],
        "max": [[(-5, -4), (5, -4), (5, 4), (-5, 4), (-5, -4)], [(-5, -3), (5, -3)]],
        "restore": [[(-5, -1), (3, -1), (3, 5), (-5, 5), (-5, -1)], [(-2, -1), (-2, -4), (6, -4), (6, 2), (3, 2)]],
        "menu": [[(-5, -3), (5, -3)], [(-5, 0), (5, 0)], [(-5, 3), (5, 3)]],
        "skin": [[(-5, -3), (-2, -5), (2, -5), (5, -3), (5, 5), (-5, 5), (-5, -3)]],
    }[kind]

    def draw(d, dx=0.0, dy=0.0):
        for seg in segs:
            pts = [(cx + (x + dx) * S2, cy + (y + dy) * S2) for x, y in seg]
            polyline(d, pts, 1.3 * S2)
    glyph = down(mask_layer((w * S2, h * S2), draw), (w, h))
    shadow = down(mask_layer((w * S2, h * S2), lambda d: draw(d, 0.0, 0.8), blur=0.8 * S2), (w, h))
    f = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    paint(f, (0, 0x20, 0x40), shadow, 0.45)
    paint(f, rgb, glyph, alpha / 255.0)
    return f


def caption_frame(kind, w, state, close):
    """States: 0 normal, 1 hover, 2 pressed, 3 disabled."""
    f = Image.new("RGBA", (w, 20), (0, 0, 0, 0))
    if state in (1, 2):
        if close:
            bg = (0xE8, 0x11, 0x23, 255) if state == 1 else (0xB0, 0x0C, 0x1A, 255)
        else:
            bg = (255, 255, 255, 70) if state == 1 else (0, 0, 0, 60)
        f.paste(Image.new("RGBA", (w, 20), bg))
    fg = (0xC4, 0xCC, 0xD4) if state == 3 else WHITE
    f.alpha_composite(caption_glyph(kind, w, 20, fg, 150 if state == 3 else 255))
    return f


def caption_strip0():
    # 26 frames of 28 then 4 of 42: 1-5 spare, skin 6-9, 10 spare, menu 11-14, min 15-18,
    # max 19-22, restore 23-26 (normal, hover, pressed, disabled), close 27-30.
    kinds = {6: "skin", 11: "menu", 15: "min", 19: "max", 23: "restore"}
    frames, n = [], 1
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


def equalizer_bars(d, box, heights, width_frac, fill=255):
    """Rounded vertical bars spread over box (x, y, w, h), centred on its middle line."""
    x0, y0, w, h = box
    pitch = w / len(heights)
    bw = pitch * width_frac
    cy = y0 + h / 2.0
    for i, hf in enumerate(heights):
        cx = x0 + pitch * (i + 0.5)
        if hf <= 0:
            continue
        bh = max(bw, h * hf)
        d.rounded_rectangle((cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2), radius=bw / 2, fill=fill)


def application_icon():
    """48 x 48, drawn to read when the system shrinks it to 16 x 16: a blue tile with three
    bold bars."""
    n = 48 * SS
    im = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    tile = mask_layer((n, n), lambda d: d.rounded_rectangle((1 * SS, 1 * SS, 47 * SS, 47 * SS), radius=10 * SS, fill=255))
    paint(im, vgradient((n, n), [(0, (0x1A, 0x9E, 0xE0)), (1, DEEP_BLUE)]), tile)
    rim = mask_layer((n, n), lambda d: d.rounded_rectangle((1 * SS, 1 * SS, 47 * SS, 47 * SS), radius=10 * SS,
                                                           outline=255, width=int(1.5 * SS)))
    paint(im, (0x00, 0x3C, 0x78), rim, 0.6)
    bars = mask_layer((n, n), lambda d: equalizer_bars(d, (7 * SS, 8 * SS, 34 * SS, 32 * SS),
                                                         [0.55, 1.0, 0.72], 0.62))
    paint(im, WHITE, bars)
    return down(im, (48, 48))


# ---------------------------------------------------------------- pages

PAGE_W, PAGE_H = 588, 438
STAGE_W, STAGE_H = 590, 280
EMBLEM_X, EMBLEM_Y = 294, 108
BAR_COUNT = 27
HERO_TOP = (0x00, 0x5C, 0xA6)


def bar_heights():
    hs = []
    for i in range(BAR_COUNT):
        u = i / (BAR_COUNT - 1)
        env = math.sin(math.pi * u) ** 0.8
        wave = 0.62 + 0.25 * math.sin(u * 11.0 + 0.6) + 0.13 * math.sin(u * 23.0 + 1.9)
        hs.append(0.12 + 0.88 * env * wave)
    return hs


def wave_edge(w, base, amp, phase, S):
    """Points of a gentle wave across the width, at supersampled scale."""
    pts = []
    for i in range(0, 61):
        x = w * i / 60.0
        y = base + amp * math.sin(x / w * math.pi * 2.0 + phase) + amp * 0.35 * math.sin(x / w * math.pi * 5.0 + phase)
        pts.append((x * S, y * S))
    return pts


# The hero's lower colour brightens from the dialog blue toward the bar cyan as the
# installation goes on; the finish page keeps the last stage's sky.
HERO_BOTTOM = {
    "first": (0x08, 0x68, 0xBE),
    "installing": (0x10, 0x8A, 0xD2),
    "stage50": (0x18, 0xAA, 0xDA),
    "stage70": (0x22, 0xCA, 0xDD),
    "finish": (0x22, 0xCA, 0xDD),
}


def draw_page(w, h, kind, progress):
    S = SS
    W, H = w * S, h * S
    im = vgradient((W, H), [(0, WHITE), (1, (0xEA, 0xF3, 0xF9))]) if h > 300 else solid((W, H), WHITE)

    # The hero: deep blue at the top (the white caption glyphs sit there) to a lighter
    # colour that follows the progress, cut by a soft wave above the program's controls.
    hero_h = 236
    hero = vgradient((W, H), [(0, HERO_TOP), (150.0 / h, HERO_BOTTOM[kind]),
                              (hero_h / h, mix(HERO_BOTTOM[kind], WHITE, 0.35)), (1, WHITE)])
    under = mask_layer((W, H), lambda d: d.polygon([(0, 0), (W, 0)] + wave_edge(w, 214, 9, 0.4, S)[::-1], fill=255))
    echo = mask_layer((W, H), lambda d: d.polygon([(0, 0), (W, 0)] + wave_edge(w, 222, 10, 1.3, S)[::-1], fill=255))
    paint(im, mix(CYAN, WHITE, 0.55), echo, 0.55)
    paint(im, hero, under)
    rim = mask_layer((W, H), lambda d: d.line(wave_edge(w, 214, 9, 0.4, S), fill=255, width=int(1.2 * S)))
    paint(im, WHITE, rim, 0.5)

    # Light: a soft glow behind the emblem and two faint flowing lines.
    glow = mask_layer((W, H), lambda d: d.ellipse(((EMBLEM_X - 190) * S, (EMBLEM_Y - 70) * S,
                                                   (EMBLEM_X + 190) * S, (EMBLEM_Y + 45) * S), fill=255), blur=28 * S)
    paint(im, mix(CYAN, WHITE, 0.5), Image.composite(glow, Image.new("L", (W, H), 0), under), 0.35)
    for k, (base, amp, ph) in enumerate(((150, 16, 0.0), (166, 12, 2.1), (58, 10, 4.0))):
        line = mask_layer((W, H), lambda d: d.line(wave_edge(w, base, amp, ph, S), fill=255, width=int(1.4 * S)))
        paint(im, WHITE, Image.composite(line, Image.new("L", (W, H), 0), under), 0.16)

    # The emblem: a row of level bars. The stages light them from the left as the
    # installation advances; the finish page lights them all behind a completion badge.
    heights = bar_heights()
    lit = {"first": BAR_COUNT, "finish": BAR_COUNT}.get(kind, int(round(progress * BAR_COUNT)))
    box = ((EMBLEM_X - 162) * S, (EMBLEM_Y - 52) * S, 324 * S, 104 * S)
    bright = mask_layer((W, H), lambda d: equalizer_bars(d, box, [hh if i < lit else 0 for i, hh in enumerate(heights)], 0.5))
    dim = mask_layer((W, H), lambda d: equalizer_bars(d, box, [0 if i < lit else hh for i, hh in enumerate(heights)], 0.5))
    halo = bright.filter(ImageFilter.GaussianBlur(6 * S))
    if kind != "first":
        paint(im, mix(CYAN, WHITE, 0.3), halo, 0.7)
    paint(im, WHITE, dim, 0.28)
    paint(im, WHITE, bright, 0.93 if kind != "first" else 0.82)

    if kind == "finish":
        r = 48
        shadow = mask_layer((W, H), lambda d: d.ellipse(((EMBLEM_X - r) * S, (EMBLEM_Y - r + 5) * S,
                                                         (EMBLEM_X + r) * S, (EMBLEM_Y + r + 5) * S), fill=255), blur=7 * S)
        paint(im, (0x00, 0x30, 0x60), shadow, 0.35)
        disc = mask_layer((W, H), lambda d: d.ellipse(((EMBLEM_X - r) * S, (EMBLEM_Y - r) * S,
                                                       (EMBLEM_X + r) * S, (EMBLEM_Y + r) * S), fill=255))
        paint(im, vgradient((W, H), [(0, WHITE), ((EMBLEM_Y + r) / h, (0xEE, 0xF6, 0xE6)), (1, WHITE)]), disc)
        pts = [((EMBLEM_X - 27 + px * 54) * S, (EMBLEM_Y - 22 + py * 44) * S) for px, py in TICK_POINTS]
        paint(im, GREEN, mask_layer((W, H), lambda d: polyline(d, pts, 9 * S)))

    if h > 300:
        # A faint echo of the hero's waves closes the light lower half.
        foot = mask_layer((W, H), lambda d: d.polygon(wave_edge(w, 418, 6, 2.6, S) + [(W, H), (0, H)], fill=255))
        paint(im, mix(CYAN, WHITE, 0.6), foot, 0.35)
        foot_line = mask_layer((W, H), lambda d: d.line(wave_edge(w, 410, 7, 3.4, S), fill=255, width=int(1.2 * S)))
        paint(im, mix(CYAN, WHITE, 0.3), foot_line, 0.35)
    if kind == "first":
        draw_contact_cue(im, S)

    out = down(im, (w, h)).convert("RGB")
    if kind in ("installing", "stage50", "stage70"):
        # Whatever the picture holds, its last rows meet the window's white background.
        fade = vgradient((w, h), [(0, (0, 0, 0, 0)), (250.0 / h, (255, 255, 255, 0)), (1, (255, 255, 255, 255))])
        out = Image.alpha_composite(out.convert("RGBA"), fade).convert("RGB")
    return out


def draw_contact_cue(im, S):
    """The support-chat click area (480..587, 248..267) has no text of its own: a chat
    bubble and its words, inside the 3-pixel border."""
    bx, by = 489, 250
    bubble = mask_layer(im.size, lambda d: (
        d.rounded_rectangle((bx * S, by * S, (bx + 17) * S, (by + 13) * S), radius=4 * S, fill=255),
        d.polygon([((bx + 4) * S, (by + 12) * S), ((bx + 4) * S, (by + 17) * S), ((bx + 9) * S, (by + 12) * S)], fill=255)))
    paint(im, DIALOG_BLUE, bubble)
    dots = mask_layer(im.size, lambda d: [d.ellipse(((bx + 4.5 + 4 * k - 1.2) * S, (by + 6.5 - 1.2) * S,
                                                     (bx + 4.5 + 4 * k + 1.2) * S, (by + 6.5 + 1.2) * S), fill=255)
                                          for k in range(3)])
    paint(im, WHITE, dots)
    text = mask_layer(im.size, lambda d: d.text((511 * S, 258 * S), "联系客服", font=font(14 * S), fill=255, anchor="lm"))
    paint(im, DIALOG_BLUE, text)
    line = mask_layer(im.size, lambda d: d.line((511 * S, 267 * S, 567 * S, 267 * S), fill=255, width=S))
    paint(im, DIALOG_BLUE, line, 0.35)


# ---------------------------------------------------------------- image-button faces

FACE_W, FACE_H = 253, 62
FACE_STYLES = {
    # top, bottom, rim, text
    "install-normal": ((0x2A, 0x9B, 0xE3), (0x00, 0x66, 0xB2), (0x00, 0x4E, 0x8E), WHITE),
    "install-hover": ((0x4C, 0xB6, 0xF2), (0x0C, 0x7E, 0xCC), (0x00, 0x5C, 0xA0), WHITE),
    "install-pressed": ((0x0A, 0x6C, 0xB8), (0x00, 0x4C, 0x8A), (0x00, 0x3A, 0x6C), (0xE4, 0xF0, 0xFA)),
    "install-disabled": ((0xC9, 0xD1, 0xD8), (0xA9, 0xB3, 0xBC), (0x94, 0x9E, 0xA8), (0xF2, 0xF4, 0xF6)),
    "finish-normal": ((0x8A, 0xC0, 0x2E), (0x5D, 0x97, 0x02), (0x47, 0x76, 0x00), WHITE),
    "finish-hover": ((0xA2, 0xD4, 0x45), (0x6E, 0xAC, 0x0E), (0x52, 0x86, 0x00), WHITE),
    "finish-pressed": ((0x64, 0x9C, 0x10), (0x46, 0x77, 0x00), (0x35, 0x5C, 0x00), (0xEE, 0xF6, 0xE2)),
}


def button_face(page, at, size, style, word):
    """A rounded button drawn over the crop of the page under it, so that the opaque
    JPEG reads as a button of its own shape. The button squeezes a 253-pixel face into
    251 pixels, so the body keeps clear of the sides."""
    w, h = size
    top, bottom, rim, ink = FACE_STYLES[style]
    pressed = style.endswith("pressed")
    S = SS
    W, H = w * S, h * S
    im = page.crop((at[0], at[1], at[0] + w, at[1] + h)).convert("RGBA").resize((W, H), Image.BICUBIC)
    mx, my = 5 * w / FACE_W, 5 * h / FACE_H
    body = (mx * S, my * S, W - mx * S, H - (my + 2) * S)
    radius = (body[3] - body[1]) / 2
    dy = S if pressed else 0
    if not pressed:
        shadow = mask_layer((W, H), lambda d: d.rounded_rectangle((body[0] + S, body[1] + 3 * S, body[2] - S, body[3] + 2 * S),
                                                                radius=radius, fill=255), blur=3 * S)
        paint(im, (0x10, 0x30, 0x50), shadow, 0.30)
    shape = (body[0], body[1] + dy, body[2], body[3] + dy)
    mask = mask_layer((W, H), lambda d: d.rounded_rectangle(shape, radius=radius, fill=255))
    paint(im, vgradient((W, H), [(shape[1] / H, top), (shape[3] / H, bottom)]), mask)
    gloss = mask_layer((W, H), lambda d: d.rounded_rectangle((shape[0] + 3 * S, shape[1] + 2 * S, shape[2] - 3 * S,
                                                             (shape[1] + shape[3]) / 2), radius=radius - 2 * S, fill=255))
    paint(im, vgradient((W, H), [(shape[1] / H, (255, 255, 255, 110)), ((shape[1] + shape[3]) / 2 / H, (255, 255, 255, 8))]),
          gloss, 0.0 if pressed else 1.0)
    edge = mask_layer((W, H), lambda d: d.rounded_rectangle(shape, radius=radius, outline=255, width=S))
    paint(im, rim, edge, 0.75)
    size_px = 22 * h / FACE_H
    cx, cy = W / 2, (shape[1] + shape[3]) / 2
    if not style.endswith("disabled"):
        sh = mask_layer((W, H), lambda d: d.text((cx, cy + S), word, font=font(size_px * S), fill=255, anchor="mm"), blur=S)
        paint(im, (0, 0x20, 0x40), sh, 0.45)
    text = mask_layer((W, H), lambda d: d.text((cx, cy), word, font=font(size_px * S), fill=255, anchor="mm"))
    paint(im, ink, text)
    return down(im, (w, h)).convert("RGB")


# ---------------------------------------------------------------- web-button icons

def official_site_icon():
    n, S = 32, SS * 2
    N = n * S
    im = Image.new("RGBA", (N, N), (0, 0, 0, 0))
    c, r = N / 2, 13.5 * S
    disc = mask_layer((N, N), lambda d: d.ellipse((c - r, c - r, c + r, c + r), fill=255))
    paint(im, vgradient((N, N), [(0.1, (0x3F, 0xB4, 0xEC)), (0.9, DIALOG_BLUE)]), disc)
    lw = int(1.3 * S)

    def grid(d):
        d.ellipse((c - r, c - r, c + r, c + r), outline=255, width=lw)
        d.ellipse((c - r * 0.42, c - r, c + r * 0.42, c + r), outline=255, width=lw)
        d.line((c, c - r, c, c + r), fill=255, width=lw)
        d.line((c - r, c, c + r, c), fill=255, width=lw)
        for f in (-0.55, 0.55):
            half = r * math.sqrt(1 - f * f)
            d.line((c - half, c + f * r, c + half, c + f * r), fill=255, width=lw)
    paint(im, WHITE, Image.composite(mask_layer((N, N), grid), Image.new("L", (N, N), 0), disc), 0.75)
    rim = mask_layer((N, N), lambda d: d.ellipse((c - r, c - r, c + r, c + r), outline=255, width=lw))
    paint(im, INK_BLUE, rim, 0.8)
    return down(im, (n, n))


def join_group_icon():
    n, S = 24, SS * 2
    N = n * S
    im = Image.new("RGBA", (N, N), (0, 0, 0, 0))

    def person(d, cx, top, scale):
        hr = 4.2 * scale * S
        d.ellipse((cx - hr, top, cx + hr, top + 2 * hr), fill=255)
        bw, bt = 7.6 * scale * S, top + 2 * hr + 1.2 * S
        d.rounded_rectangle((cx - bw, bt, cx + bw, bt + 9 * scale * S), radius=6 * scale * S, fill=255)
    back = mask_layer((N, N), lambda d: person(d, 16.2 * S, 1.5 * S, 0.82))
    front = mask_layer((N, N), lambda d: person(d, 9.0 * S, 4.5 * S, 1.0))
    gap = front.filter(ImageFilter.MaxFilter(int(2 * S) | 1))
    paint(im, CYAN, Image.composite(Image.new("L", (N, N), 0), back, gap))
    paint(im, vgradient((N, N), [(0.2, (0x1E, 0x8C, 0xD8)), (1, DIALOG_BLUE)]), front)
    return down(im, (n, n))


# ---------------------------------------------------------------- message dialog

# Guide pixels of a dialog button face: two in the second row part the columns into a
# 4-pixel left cap, a 1-pixel tile at column 6 and a 5-pixel right cap; two in the second
# column part the rows into 10-pixel top and bottom caps round a 1-pixel tile at row 12, so
# that the 24-pixel face fills the dialog's 25-pixel buttons.
DIALOG_FACE_GUIDES = [(1, 11), (1, 13), (5, 1), (7, 1)]


def dialog_button_face(top, bottom, rim):
    """13 x 24, with the guide pixels above."""
    S = SS * 2
    W, H = 13 * S, 24 * S
    im = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    shape = (0, 0, W - 1, H - 1)
    paint(im, vgradient((W, H), [(0, top), (1, bottom)]),
          mask_layer((W, H), lambda d: d.rounded_rectangle(shape, radius=3 * S, fill=255)))
    paint(im, vgradient((W, H), [(0, (255, 255, 255, 150)), (0.5, (255, 255, 255, 0))]),
          mask_layer((W, H), lambda d: d.rounded_rectangle((S, S, W - S - 1, H / 2), radius=2 * S, fill=255)))
    paint(im, rim, mask_layer((W, H), lambda d: d.rounded_rectangle(shape, radius=3 * S, outline=255, width=S)))
    f = down(im, (13, 24))
    for xy in DIALOG_FACE_GUIDES:
        f.putpixel(xy, MAGENTA)
    return f


def dialog_button_strip():
    return join_strip([
        dialog_button_face(WHITE, (0xEE, 0xF2, 0xF6), (0xA4, 0xB4, 0xC4)),                   # normal
        dialog_button_face((0xEC, 0xF8, 0xFE), (0xC6, 0xE6, 0xF8), (0x3A, 0x94, 0xD0)),     # hover
        dialog_button_face((0xC4, 0xD2, 0xDF), (0xD6, 0xE0, 0xE9), (0x4E, 0x6E, 0x8C)),     # pressed
    ], PURPLE)


def dialog_icon(top, bottom, symbol):
    S = SS * 2
    W, H = 47 * S, 57 * S
    im = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    cx, cy, r = 23.5 * S, 25 * S, 20 * S
    shadow = mask_layer((W, H), lambda d: d.ellipse((cx - r + S, cy - r + 4 * S, cx + r - S, cy + r + 4 * S), fill=255),
                        blur=3 * S)
    paint(im, (0x20, 0x30, 0x40), shadow, 0.35)
    disc = mask_layer((W, H), lambda d: d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=255))
    paint(im, vgradient((W, H), [((cy - r) / H, top), ((cy + r) / H, bottom)]), disc)
    gloss = mask_layer((W, H), lambda d: d.ellipse((cx - r * 0.78, cy - r * 0.92, cx + r * 0.78, cy + r * 0.1), fill=255),
                       blur=S)
    paint(im, vgradient((W, H), [((cy - r) / H, (255, 255, 255, 120)), (cy / H, (255, 255, 255, 0))]), gloss)
    rim = mask_layer((W, H), lambda d: d.ellipse((cx - r, cy - r, cx + r, cy + r), outline=255, width=S))
    paint(im, mix(bottom, (0, 0, 0), 0.25), rim, 0.7)
    ink = mask_layer((W, H), lambda d: symbol(d, cx, cy, S))
    paint(im, WHITE, ink)
    return down(im, (47, 57))


def sym_question(d, cx, cy, S):
    d.text((cx, cy + 1 * S), "?", font=font(30 * S), fill=255, anchor="mm", stroke_width=int(1.2 * S), stroke_fill=255)


def sym_info(d, cx, cy, S):
    d.ellipse((cx - 3 * S, cy - 13 * S, cx + 3 * S, cy - 7 * S), fill=255)
    d.rounded_rectangle((cx - 2.8 * S, cy - 4 * S, cx + 2.8 * S, cy + 13 * S), radius=1.5 * S, fill=255)


def sym_exclamation(d, cx, cy, S):
    d.rounded_rectangle((cx - 3 * S, cy - 14 * S, cx + 3 * S, cy + 5 * S), radius=3 * S, fill=255)
    d.ellipse((cx - 3.3 * S, cy + 8 * S, cx + 3.3 * S, cy + 14.6 * S), fill=255)


def sym_clock(d, cx, cy, S):
    r = 14.5 * S
    d.ellipse((cx - r, cy - r, cx + r, cy + r), outline=255, width=int(2.4 * S))
    for k in range(12):
        a = k * math.pi / 6
        inner = 0.72 if k % 3 == 0 else 0.82
        d.line((cx + math.sin(a) * r * inner, cy - math.cos(a) * r * inner,
                cx + math.sin(a) * r * 0.92, cy - math.cos(a) * r * 0.92), fill=255, width=int(1.5 * S))
    polyline(d, [(cx, cy - 9 * S), (cx, cy), (cx + 6.5 * S, cy + 4 * S)], 2.6 * S)


def dialog_icon_strip():
    return join_strip([
        dialog_icon((0xFF, 0xB7, 0x3C), (0xE8, 0x7A, 0x00), sym_question),
        dialog_icon((0x3F, 0xB0, 0xEA), DIALOG_BLUE, sym_info),
        dialog_icon((0xF2, 0x5C, 0x4E), (0xC4, 0x1E, 0x14), sym_exclamation),
        dialog_icon((0xB4, 0xBC, 0xC4), (0x7C, 0x86, 0x90), sym_clock),
    ], MAGENTA)


# ---------------------------------------------------------------- shimmers and streak

def alpha_picture(w, h, colour_at, alpha_at):
    """A small picture built pixel by pixel from two functions of (x, y)."""
    im = Image.new("RGBA", (w, h))
    px = im.load()
    for y in range(h):
        for x in range(w):
            px[x, y] = tuple(colour_at(x, y)) + (max(0, min(255, int(round(alpha_at(x, y))))),)
    return im


def bell(x, centre, half_width, plateau=0.0):
    """1 on a plateau around centre, falling smoothly to 0 at half_width from it."""
    d = abs(x - centre) - plateau
    if d <= 0:
        return 1.0
    span = half_width - plateau
    return 0.0 if d >= span else 0.5 + 0.5 * math.cos(math.pi * d / span)


def shimmer1():
    w, h = 90, 24

    def a(x, y):
        if y == h - 1:
            return 0
        v = min(1.0, y / (h - 3)) ** 1.8
        return 235 * v * bell(x + 0.5, w / 2, w / 2, 6)
    return alpha_picture(w, h, lambda x, y: WHITE, a)


def shimmer2():
    w, h = 161, 28

    def a(x, y):
        if y == h - 1:
            return 194 * bell(x + 0.5, w / 2, w / 2, 30)
        return (1 + 85 * (y / (h - 2)) ** 2) * bell(x + 0.5, w / 2, w / 2, 18)
    return alpha_picture(w, h, lambda x, y: WHITE, a)


SHIMMER3_LIGHT = (0, 222, 255)
SHIMMER3_STREAK = (52, 143, 221)


def shimmer3():
    w, h = 126, 23

    def colour(x, y):
        return SHIMMER3_STREAK if y >= h - 3 else SHIMMER3_LIGHT

    def a(x, y):
        hx = bell(x + 0.5, w / 2, w / 2, 16)
        if y == 5:
            return 244 * hx
        if y == 4 or y == 6:
            return 70 * hx
        if y < 4:
            return 0
        if y >= h - 3:
            return (160, 220, 255)[y - (h - 3)] * hx
        return (14 + 80 * ((y - 7) / (h - 11)) ** 1.5) * hx
    return alpha_picture(w, h, colour, a)


def tv_streak():
    w, h = 481, 7
    rows = {  # colour, peak alpha, half-width of the plateau round the middle
        1: ((0xEE, 0xF2, 0xF6), 133, 110),
        2: (WHITE, 255, 128.5),
        3: ((0xE6, 0xEC, 0xF2), 159, 118),
        4: ((0, 0, 0), 41, 100),
        5: ((0, 0, 0), 10, 80),
    }

    def colour(x, y):
        return rows[y][0] if y in rows else WHITE

    def a(x, y):
        if y not in rows:
            return 0
        _, peak, plateau = rows[y]
        b = bell(x, 235.5, 245, plateau)
        # The fade's first steps would round back to the peak and widen the plateau.
        return peak if b == 1.0 else min(peak - 1, peak * b)
    return alpha_picture(w, h, colour, a)


# ---------------------------------------------------------------- the table

def build():
    first = draw_page(PAGE_W, PAGE_H, "first", 0.0)
    finish = draw_page(PAGE_W, PAGE_H, "finish", 1.0)
    install_at, finish_at = (168, 320), (168, 322)
    out = {
        "firstPagePicture.jpg": jpeg_bytes(first),
        "installingPicture.jpg": jpeg_bytes(draw_page(STAGE_W, STAGE_H, "installing", 0.3)),
        "stage50Picture.jpg": jpeg_bytes(draw_page(STAGE_W, STAGE_H, "stage50", 0.5)),
        "stage70Picture.jpg": jpeg_bytes(draw_page(STAGE_W, STAGE_H, "stage70", 0.7)),
        "finishPagePicture.jpg": jpeg_bytes(finish),
        "installButtonNormal.jpg": jpeg_bytes(button_face(first, install_at, (FACE_W, FACE_H), "install-normal", "开始安装")),
        "installButtonHover.jpg": jpeg_bytes(button_face(first, install_at, (FACE_W, FACE_H), "install-hover", "开始安装")),
        "installButtonPressed.jpg": jpeg_bytes(button_face(first, install_at, (FACE_W, FACE_H), "install-pressed", "开始安装")),
        "installButtonDisabled.jpg": jpeg_bytes(button_face(first, install_at, (FACE_W, FACE_H), "install-disabled", "开始安装")),
        # The site button's picture is the finish button's hover face, its only visible role.
        "siteButtonPicture.jpg": jpeg_bytes(button_face(finish, finish_at, (FACE_W, FACE_H), "finish-hover", "完成")),
        "siteButtonHover.jpg": jpeg_bytes(button_face(finish, finish_at, (240, 54), "finish-hover", "完成")),
        "finishButtonPicture.jpg": jpeg_bytes(button_face(finish, finish_at, (FACE_W, FACE_H), "finish-normal", "完成")),
        "finishButtonPressed.jpg": jpeg_bytes(button_face(finish, finish_at, (FACE_W, FACE_H), "finish-pressed", "完成")),
        "officialSiteIcon.png": png_bytes(official_site_icon()),
        "joinGroupIcon.png": png_bytes(join_group_icon()),
        "dialogButtonStrip.png": png_bytes(dialog_button_strip()),
        "dialogIconStrip.png": png_bytes(dialog_icon_strip()),
        "shimmerStyle1.png": png_bytes(shimmer1()),
        "shimmerStyle2.png": png_bytes(shimmer2()),
        "shimmerStyle3.png": png_bytes(shimmer3()),
        "tvStreakPicture.png": png_bytes(tv_streak()),
        "checkBoxGlyphs.png": png_bytes(check_box_glyphs()),
        "auxGlyphs.png": png_bytes(aux_glyphs()),
        "checkMark.png": png_bytes(check_mark()),
        "captionStrip0.png": png_bytes(caption_strip0()),
        "captionStrip1.png": png_bytes(caption_strip1()),
        "applicationIcon.ico": ico_bytes(application_icon()),
    }
    verify(out)
    return out


# ---------------------------------------------------------------- what the program relies on

STRIPS = {  # name: separator, separator columns
    "checkBoxGlyphs.png": (MAGENTA, [21, 43, 65, 87, 109]),
    "auxGlyphs.png": (PURPLE, [14, 29, 44, 59]),
    "captionStrip0.png": (PURPLE, list(range(28, 754, 29)) + [796, 839, 882]),
    "captionStrip1.png": (MAGENTA, [39, 79, 119] + list(range(148, 526, 29))),
    "dialogButtonStrip.png": (PURPLE, [13, 27]),
    "dialogIconStrip.png": (MAGENTA, [47, 95, 143]),
}
SIZES = {
    "firstPagePicture.jpg": (588, 438), "finishPagePicture.jpg": (588, 438),
    "installingPicture.jpg": (590, 280), "stage50Picture.jpg": (590, 280), "stage70Picture.jpg": (590, 280),
    "installButtonNormal.jpg": (253, 62), "installButtonHover.jpg": (253, 62), "installButtonPressed.jpg": (253, 62),
    "installButtonDisabled.jpg": (253, 62), "siteButtonPicture.jpg": (253, 62), "finishButtonPicture.jpg": (253, 62),
    "finishButtonPressed.jpg": (253, 62), "siteButtonHover.jpg": (240, 54),
    "officialSiteIcon.png": (32, 32), "joinGroupIcon.png": (24, 24),
    "dialogButtonStrip.png": (41, 24), "dialogIconStrip.png": (191, 57),
    "shimmerStyle1.png": (90, 24), "shimmerStyle2.png": (161, 28), "shimmerStyle3.png": (126, 23),
    "tvStreakPicture.png": (481, 7), "checkBoxGlyphs.png": (131, 16), "auxGlyphs.png": (74, 14),
    "checkMark.png": (13, 12), "captionStrip0.png": (925, 20), "captionStrip1.png": (554, 20),
}
PAGES = ["firstPagePicture.jpg", "installingPicture.jpg", "stage50Picture.jpg", "stage70Picture.jpg",
         "finishPagePicture.jpg"]


def verify(out):
    def fail(msg):
        sys.exit("make_art: " + msg)
    pics = {name: Image.open(io.BytesIO(data)) for name, data in out.items() if not name.endswith(".ico")}
    for name, size in SIZES.items():
        if pics[name].size != size:
            fail(f"{name} is {pics[name].size}, not {size}")
    for name, (key, cols) in STRIPS.items():
        im = pics[name].convert("RGBA")
        w, h = im.size
        px = im.load()
        for x in cols:
            if any(px[x, y] != key for y in range(h)):
                fail(f"{name}: separator column {x} is not {key} over its full height")
        others = [x for x in range(w) if x not in cols and px[x, 2] == key]
        if others:
            fail(f"{name}: row 2 has the separator colour outside the separators at {others}")
    dialog = pics["dialogButtonStrip.png"].convert("RGBA").load()
    for left in (0, 14, 28):
        marks = [(x, y) for x in range(13) for y in range(24) if dialog[left + x, y] == MAGENTA]
        columns = [x for x, y in marks if y == 1 and x != 1]
        rows = [y for x, y in marks if x == 1 and y != 1]
        # A face stretches only along a direction with two guides round a tile; without the
        # second column's pair it keeps its 24 rows and leaves the button's last row bare.
        if len(marks) != 4 or len(columns) != 2 or columns[1] - columns[0] != 2 \
                or len(rows) != 2 or rows[1] - rows[0] != 2:
            fail(f"dialog button face at {left} has guide pixels {marks}, not a pair round a "
                 f"one-pixel tile in both its second row and its second column")
    tick = pics["checkMark.png"].convert("RGBA")
    for r, g, b, a in tick.getdata():
        if a not in (0, 255) or (a == 0 and (r + g + b) // 3 < 160) or (a == 255 and (r, g, b) != GREEN):
            fail("checkMark has a pixel that is neither opaque green nor whitish and transparent")
    streak = pics["tvStreakPicture.png"].convert("RGBA").load()
    if any(streak[x, y][3] for x in range(481) for y in (0, 6)):
        fail("tvStreakPicture rows 0 and 6 must be transparent")
    opaque = [x for x in range(481) if streak[x, 2][3] == 255]
    if opaque != list(range(107, 365)) or any(streak[x, 2] != (255, 255, 255, 255) for x in opaque):
        fail(f"tvStreakPicture row 2 must be opaque white over 107..364 and nowhere else, "
             f"not over {opaque[0] if opaque else None}..{opaque[-1] if opaque else None}")
    s3 = pics["shimmerStyle3.png"].convert("RGBA").load()
    if max(s3[x, 5][3] for x in range(126)) != 244 or (0, 222, 255, 244) not in [s3[x, 5] for x in range(126)]:
        fail("shimmerStyle3 row 5 must reach alpha 244 in (0, 222, 255)")
    s1 = pics["shimmerStyle1.png"].convert("RGBA").load()
    if any(s1[x, 23][3] for x in range(90)):
        fail("shimmerStyle1's last row must be transparent")
    probe = [pics[n].convert("RGB").getpixel((300, 150)) for n in PAGES]
    for i in range(len(PAGES)):
        for j in range(i + 1, len(PAGES)):
            if sum(abs(a - b) for a, b in zip(probe[i], probe[j])) < 40:
                fail(f"{PAGES[i]} and {PAGES[j]} look alike at (300, 150): {probe[i]} {probe[j]}")
    for n in PAGES[1:4]:
        row = pics[n].convert("RGB").crop((0, 279, 590, 280)).getdata()
        if min(min(p) for p in row) < 248:
            fail(f"{n}: row 279 is not white")


def main(argv):
    start = time.monotonic()
    check = "--check" in argv[1:]
    out = build()
    existing = set(os.listdir(OUT)) if os.path.isdir(OUT) else set()
    differs = []
    for name, data in sorted(out.items()):
        path = os.path.join(OUT, name)
        old = open(path, "rb").read() if name in existing else None
        if check:
            if old is None:
                differs.append(f"missing: {name}")
            elif old != data:
                differs.append(f"differs: {name}")
        else:
            os.makedirs(OUT, exist_ok=True)
            if old != data:
                with open(path, "wb") as f:
                    f.write(data)
            print(f"{name}: {len(data)} bytes")
    extra = sorted(existing - set(out))
    differs += [f"extra: {name}" for name in extra]
    elapsed = time.monotonic() - start
    if check:
        for line in differs:
            print(line)
        print(f"{len(out)} pictures checked in {elapsed:.1f} s" + ("" if differs else ", no difference"))
        return 1 if differs else 0
    for name in extra:
        print(f"extra (not made by this script): {name}")
    print(f"{len(out)} pictures, {sum(len(d) for d in out.values())} bytes, {elapsed:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
