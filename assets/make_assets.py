#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws and synthesises every picture, icon and sound of Die Zaffira.

Run with the system interpreter (needs PIL and numpy):
    /usr/bin/python3 assets/make_assets.py
Output goes next to this file. The output is deterministic: fixed seeds,
no timestamps. Bitmaps and waves are written by PIL and the wave module, the
icons' 16-colour images with their masks by hand.
"""

import math
import os
import struct
import wave

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

OUT = os.path.dirname(os.path.abspath(__file__))
FONT_DIR = "/usr/share/fonts/truetype/liberation"
SANS_BOLD = os.path.join(FONT_DIR, "LiberationSans-Bold.ttf")
SANS_BOLD_ITALIC = os.path.join(FONT_DIR, "LiberationSans-BoldItalic.ttf")

# Pictures are drawn this many times larger and box-reduced for smooth edges.
SS = 4


def out_path(name):
    return os.path.join(OUT, name)


# ---------------------------------------------------------------- file writers


# The resolution every bitmap's header carries: 72 dpi, 2835 pixels a metre.
BMP_DPI = (72, 72)


def write_bmp24(name, img):
    img.convert("RGB").save(out_path(name), format="BMP", dpi=BMP_DPI)


def write_bmp8(name, indices, palette):
    img = Image.fromarray(indices, "P")
    pal = list(palette) + [(0, 0, 0)] * (256 - len(palette))
    img.putpalette([c for colour in pal[:256] for c in colour])
    img.save(out_path(name), format="BMP", dpi=BMP_DPI)


# Windows' 16-colour VGA palette, in its usual index order.
VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GRAY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)
CLEAR = 255  # drawing index for "transparent" before packing


def ico_image(indices):
    """One 4-bit icon image: BITMAPINFOHEADER, palette, XOR bitmap, AND mask."""
    h, w = indices.shape
    transparent = indices == CLEAR
    colours = np.where(transparent, 0, indices).astype(np.uint8)
    xor_row = (w * 4 + 31) // 32 * 4
    and_row = (w + 31) // 32 * 4
    xor = bytearray()
    mask = bytearray()
    for y in range(h - 1, -1, -1):  # bottom-up
        line = colours[y]
        packed = bytes((int(line[x]) << 4) | int(line[x + 1]) for x in range(0, w, 2))
        xor += packed + bytes(xor_row - len(packed))
        bits = np.packbits(transparent[y].astype(np.uint8)).tobytes()
        mask += bits + bytes(and_row - len(bits))
    info = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in VGA)
    return info + pal + bytes(xor) + bytes(mask)


def write_ico(name, images):
    blobs = [ico_image(im) for im in images]
    head = struct.pack("<HHH", 0, 1, len(blobs))
    offset = 6 + 16 * len(blobs)
    entries = b""
    for im, blob in zip(images, blobs):
        h, w = im.shape
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
    with open(out_path(name), "wb") as f:
        f.write(head + entries + b"".join(blobs))


def write_wav(name, samples, rate, bits, channels, data_bytes):
    """samples: float array in [-1, 1], shape (n,) or (n, channels)."""
    s = np.asarray(samples, dtype=np.float64).reshape(-1)
    if bits == 8:
        data = np.clip(np.round(s * 127.0) + 128, 0, 255).astype(np.uint8).tobytes()
    else:
        data = np.clip(np.round(s * 32767.0), -32768, 32767).astype("<i2").tobytes()
    assert len(data) == data_bytes, (name, len(data), data_bytes)
    with wave.open(out_path(name), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(bits // 8)
        w.setframerate(rate)
        w.writeframes(data)
    if len(data) % 2:
        # RIFF pads a chunk of odd size with a zero byte, counted in the file's size; the wave
        # module leaves the pad out.
        with open(out_path(name), "r+b") as f:
            f.seek(0, os.SEEK_END)
            f.write(b"\0")
            size = f.tell()
            f.seek(4)
            f.write(struct.pack("<I", size - 8))


# ------------------------------------------------------------ drawing helpers


def font(path, size):
    return ImageFont.truetype(path, int(size))


def fit_font(path, text, max_w, max_h, stroke=0):
    """Largest font size whose ink box fits max_w x max_h."""
    lo, hi = 4, 2000
    while lo < hi:
        mid = (lo + hi + 1) // 2
        l, t, r, b = font(path, mid).getbbox(text, stroke_width=stroke)
        if r - l <= max_w and b - t <= max_h:
            lo = mid
        else:
            hi = mid - 1
    return font(path, lo)


def text_mask(size, text, fnt, centre, stroke=0):
    """L mask with text whose ink box is centred on centre."""
    m = Image.new("L", size, 0)
    d = ImageDraw.Draw(m)
    l, t, r, b = d.textbbox((0, 0), text, font=fnt, stroke_width=stroke)
    x = centre[0] - (l + r) / 2
    y = centre[1] - (t + b) / 2
    d.text((x, y), text, font=fnt, fill=255, stroke_width=stroke, stroke_fill=255)
    return m


def vgradient(size, top, bottom, y0=0, y1=None):
    w, h = size
    y1 = h if y1 is None else y1
    t = np.clip((np.arange(h) - y0) / max(1, y1 - y0), 0, 1)[:, None, None]
    top = np.array(top, dtype=np.float64)
    bottom = np.array(bottom, dtype=np.float64)
    a = top + (bottom - top) * t
    return Image.fromarray(np.broadcast_to(a, (h, w, 3)).astype(np.uint8), "RGB")


def hgradient_stops(size, x0, x1, stops):
    """Horizontal metal gradient: stops = [(pos 0..1, colour), ...]."""
    w, h = size
    t = np.clip((np.arange(w) - x0) / max(1, x1 - x0), 0, 1)
    pos = [p for p, _ in stops]
    chans = [np.interp(t, pos, [c[i] for _, c in stops]) for i in range(3)]
    row = np.stack(chans, axis=-1)
    return Image.fromarray(np.broadcast_to(row, (h, w, 3)).astype(np.uint8), "RGB")


def shape_mask(size, draw_fn):
    m = Image.new("L", size, 0)
    draw_fn(ImageDraw.Draw(m))
    return m


def reduce(img):
    return img.reduce(SS)


GOLD_STOPS = [(0.0, (140, 60, 0)), (0.28, (255, 190, 60)), (0.40, (255, 240, 170)),
              (0.55, (240, 160, 30)), (0.85, (190, 95, 5)), (1.0, (120, 50, 0))]


# ------------------------------------------------------------------ pictures


def title_banner():
    w, h = 628 * SS, 82 * SS
    depth = 7 * SS
    fnt = fit_font(SANS_BOLD_ITALIC, "Die Zaffira", w - 40 * SS, h - 6 * SS - depth)
    mask = text_mask((w, h), "Die Zaffira", fnt, ((w - depth) / 2, (h - depth) / 2))
    img = Image.new("RGB", (w, h), (0, 0, 0))
    # Extrusion: stacked copies shifted down-right, darker the deeper they go.
    for k in range(depth, 0, -1):
        f = k / depth
        col = (int(4 + 14 * (1 - f)), int(14 + 30 * (1 - f)), int(60 + 70 * (1 - f)))
        img.paste(col, (k, k), mask)
    # Front face: light-to-dark blue, lit from the top left through a blurred height map.
    face = np.asarray(vgradient((w, h), (190, 225, 255), (20, 60, 200), 6 * SS, h - depth - 4 * SS),
                      dtype=np.float64)
    height = np.asarray(mask.filter(ImageFilter.GaussianBlur(2.5 * SS)), dtype=np.float64) / 255
    gy, gx = np.gradient(height)
    light = -(gx + gy) * 2.2 * SS
    face = np.clip(face + np.clip(light, -1, 1)[:, :, None] * 90, 0, 255)
    img.paste(Image.fromarray(face.astype(np.uint8), "RGB"), (0, 0), mask)
    # Thin dark rim so the face separates from its own extrusion.
    rim = ImageChops.subtract(mask, mask.filter(ImageFilter.MinFilter(2 * SS + 1)))
    img.paste((10, 30, 110), (0, 0), rim.point(lambda v: v // 2))
    write_bmp24("title_banner.bmp", reduce(img))


def glow_text(size, lines, glow_colour, glow_radius):
    """lines: (text, font, centre, angle). White text with a soft glow, on black."""
    w, h = size
    mask = Image.new("L", size, 0)
    for text, fnt, centre, angle in lines:
        big = max(w, h) * 2
        m = text_mask((big, big), text, fnt, (big / 2, big / 2))
        m = m.rotate(angle, resample=Image.BICUBIC)
        mask.paste(m, (int(centre[0] - big / 2), int(centre[1] - big / 2)), m)
    img = Image.new("RGB", size, (0, 0, 0))
    glow = mask.filter(ImageFilter.GaussianBlur(glow_radius)).point(lambda v: min(255, v * 2) // 2)
    img.paste(glow_colour, (0, 0), glow)
    img.paste((255, 255, 255), (0, 0), mask)
    return img


def title_picture():
    w, h = 320 * SS, 200 * SS
    angle = 8  # counter-clockwise: the lines rise to the right
    f_big = fit_font(SANS_BOLD, "1.000.000 DM", 268 * SS, 60 * SS)
    f_word = fit_font(SANS_BOLD, "Quiz", 400 * SS, 46 * SS)
    lines = [("Das", f_word, (112 * SS, 44 * SS), angle),
             ("1.000.000 DM", f_big, (160 * SS, 101 * SS), angle),
             ("Quiz", f_word, (210 * SS, 158 * SS), angle)]
    img = glow_text((w, h), lines, (90, 150, 255), 5 * SS)
    write_bmp24("title_picture.bmp", reduce(img))


def congrats():
    w, h = 320 * SS, 240 * SS
    f = fit_font(SANS_BOLD, "Glückwunsch!", 300 * SS, 80 * SS)
    lines = [("Herzlichen", f, (160 * SS, 78 * SS), 0),
             ("Glückwunsch!", f, (160 * SS, 160 * SS), 0)]
    img = glow_text((w, h), lines, (255, 200, 80), 4 * SS)
    write_bmp24("congrats.bmp", reduce(img))


def rotate_point(p, centre, new_centre, angle_deg):
    """Where PIL's rotate(angle, expand=True) moves point p."""
    a = math.radians(angle_deg)
    dx, dy = p[0] - centre[0], p[1] - centre[1]
    return (new_centre[0] + dx * math.cos(a) + dy * math.sin(a),
            new_centre[1] - dx * math.sin(a) + dy * math.cos(a))


def champagne():
    W, H = 122 * SS, 115 * SS
    img = Image.new("RGB", (W, H), (0, 0, 0))
    s = SS * 0.82  # bottle drawing unit; leaves room for the cork inside the frame
    # Upright bottle in its own layer, rotated afterwards.
    bw, bh = int(36 * s), int(100 * s)
    layer = Image.new("RGBA", (bw, bh), (0, 0, 0, 0))
    cx = bw / 2
    body_top, body_bot = 44 * s, 98 * s
    neck_w, body_w = 13 * s, 32 * s
    silhouette = shape_mask((bw, bh), lambda d: (
        d.rounded_rectangle((cx - body_w / 2, body_top, cx + body_w / 2, body_bot), radius=5 * s, fill=255),
        d.polygon([(cx - body_w / 2, body_top + 2 * s), (cx - neck_w / 2, 24 * s),
                   (cx + neck_w / 2, 24 * s), (cx + body_w / 2, body_top + 2 * s)], fill=255),
        d.pieslice((cx - body_w / 2, body_top - 18 * s, cx + body_w / 2, body_top + 14 * s),
                   180, 360, fill=255),
        d.rectangle((cx - neck_w / 2, 5 * s, cx + neck_w / 2, 30 * s), fill=255),
        d.rounded_rectangle((cx - neck_w / 2 - 1.5 * s, 2 * s, cx + neck_w / 2 + 1.5 * s, 8 * s),
                            radius=2 * s, fill=255)))
    glass = hgradient_stops((bw, bh), cx - body_w / 2, cx + body_w / 2,
                            [(0.0, (0, 30, 10)), (0.25, (20, 110, 50)), (0.33, (120, 200, 140)),
                             (0.42, (15, 95, 40)), (0.8, (0, 55, 20)), (1.0, (0, 25, 8))])
    layer.paste(glass, (0, 0), silhouette)
    foil_mask = ImageChops.multiply(silhouette, shape_mask((bw, bh), lambda d: d.rectangle(
        (0, 0, bw, 33 * s), fill=255)))
    foil = hgradient_stops((bw, bh), cx - 12 * s, cx + 12 * s, GOLD_STOPS)
    layer.paste(foil, (0, 0), foil_mask)
    d = ImageDraw.Draw(layer)
    d.line((cx - 7 * s, 33 * s, cx + 7 * s, 33 * s), fill=(120, 60, 0, 255), width=SS)
    # Label: cream with a gold rim and a little red seal.
    d.rounded_rectangle((cx - body_w / 2 + 1 * s, 58 * s, cx + body_w / 2 - 1 * s, 82 * s),
                        radius=2 * s, fill=(245, 232, 190, 255), outline=(200, 150, 40, 255), width=SS)
    d.ellipse((cx - 5 * s, 63 * s, cx + 5 * s, 73 * s), fill=(190, 20, 30, 255))
    d.line((cx - 10 * s, 77 * s, cx + 10 * s, 77 * s), fill=(160, 120, 60, 255), width=SS)
    angle = -42  # neck points to the upper right
    rot = layer.rotate(angle, resample=Image.BICUBIC, expand=True)
    pos = (int(1 * SS), int(H - rot.size[1] + 1 * SS))
    img.paste(rot, pos, rot)
    mouth = rotate_point((cx, 1 * s), (bw / 2, bh / 2), (rot.size[0] / 2, rot.size[1] / 2), angle)
    mouth = (mouth[0] + pos[0], mouth[1] + pos[1])

    # Foam bursting from the mouth towards the cork, then droplets.
    rng = np.random.default_rng(7)
    d = ImageDraw.Draw(img)
    direction = math.radians(48)  # up-right, in screen terms (y up)
    cork = (mouth[0] + 34 * s * math.cos(direction), mouth[1] - 34 * s * math.sin(direction))
    for _ in range(120):
        dist = rng.uniform(0, 30) * s
        spread = math.radians(rng.normal(0, 8 + dist / s * 0.9))
        a = direction + spread
        r = (1.6 + 3.6 * rng.uniform(0, 1) * (1 - dist / (34 * s))) * s
        x = mouth[0] + dist * math.cos(a)
        y = mouth[1] - dist * math.sin(a)
        tone = int(rng.uniform(215, 255))
        d.ellipse((x - r, y - r, x + r, y + r), fill=(tone, tone, int(tone * 0.88)))
    for _ in range(44):
        dist = rng.uniform(12, 48) * s
        a = direction + math.radians(rng.uniform(-50, 50))
        r = rng.uniform(0.6, 1.5) * s
        x = mouth[0] + dist * math.cos(a)
        y = mouth[1] - dist * math.sin(a)
        d.ellipse((x - r, y - r, x + r, y + r), fill=(255, 250, 200) if rng.uniform() < 0.5 else (220, 240, 255))
    # The cork: a tan mushroom-shaped plug, flying off.
    ck = Image.new("RGBA", (int(16 * s), int(20 * s)), (0, 0, 0, 0))
    dc = ImageDraw.Draw(ck)
    dc.rounded_rectangle((3 * s, 6 * s, 13 * s, 19 * s), radius=2 * s, fill=(205, 160, 95, 255))
    dc.rounded_rectangle((1 * s, 1 * s, 15 * s, 8 * s), radius=3 * s, fill=(225, 185, 115, 255))
    dc.line((4 * s, 9 * s, 4 * s, 17 * s), fill=(160, 115, 60, 255), width=SS)
    ck = ck.rotate(-42, resample=Image.BICUBIC, expand=True)
    cork_pos = (int(cork[0] - ck.size[0] / 2), int(cork[1] - ck.size[1] / 2))
    img.paste(ck, cork_pos, ck)
    # Motion lines behind the cork.
    for off in (-5, 0, 5):
        ox = off * s * math.sin(direction)
        oy = off * s * math.cos(direction)
        start = (cork[0] - 12 * s * math.cos(direction) + ox, cork[1] + 12 * s * math.sin(direction) + oy)
        end = (cork[0] - 20 * s * math.cos(direction) + ox, cork[1] + 20 * s * math.sin(direction) + oy)
        d.line((start, end), fill=(255, 255, 255), width=SS)
    write_bmp24("champagne.bmp", reduce(img))


def star(cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def trophy():
    W, H = 178 * SS, 250 * SS
    s = SS
    img = Image.new("RGB", (W, H), (0, 0, 0))
    cx = W / 2
    gold = hgradient_stops((W, H), cx - 50 * s, cx + 50 * s, GOLD_STOPS)
    # Handles: thick rings on each side, drawn first so the cup covers their inner half.
    handles = shape_mask((W, H), lambda d: [
        d.ellipse((cx + sx * 52 * s - 24 * s, 32 * s, cx + sx * 52 * s + 24 * s, 98 * s),
                  outline=255, width=9 * s) for sx in (-1, 1)])
    img.paste(hgradient_stops((W, H), 8 * s, W - 8 * s,
                              [(0, (150, 70, 0)), (0.15, (255, 200, 90)), (0.3, (200, 110, 10)),
                               (0.7, (200, 110, 10)), (0.85, (240, 160, 40)), (1, (140, 60, 0))]),
              (0, 0), handles)
    # Bowl: wide rim narrowing in a curve to the stem.
    top, bottom = 24 * s, 122 * s
    pts = []
    for i in range(41):
        t = i / 40
        y = top + (bottom - top) * t
        half = 50 * s * math.cos(t * math.pi / 2) ** 0.7 + 7 * s * t
        pts.append((cx - half, y))
    bowl = [(x, y) for x, y in pts] + [(2 * cx - x, y) for x, y in reversed(pts)]
    img.paste(gold, (0, 0), shape_mask((W, H), lambda d: d.polygon(bowl, fill=255)))
    d = ImageDraw.Draw(img)
    # Rim seen slightly from above: a darker inner ellipse with a bright edge.
    d.ellipse((cx - 50 * s, top - 8 * s, cx + 50 * s, top + 8 * s), fill=(255, 215, 110))
    d.ellipse((cx - 45 * s, top - 5 * s, cx + 45 * s, top + 5 * s), fill=(150, 70, 0))
    d.ellipse((cx - 45 * s, top - 2 * s, cx + 45 * s, top + 6 * s), fill=(115, 50, 0))
    # Star emblem on the bowl.
    d.polygon(star(cx, 66 * s, 19 * s, 8 * s), fill=(255, 235, 150), outline=(170, 85, 0))
    d.polygon(star(cx + 1 * s, 67 * s, 13 * s, 5.5 * s), fill=(245, 175, 40))
    # Stem with a knot, then the foot.
    stem = shape_mask((W, H), lambda d: (
        d.polygon([(cx - 8 * s, 120 * s), (cx + 8 * s, 120 * s), (cx + 5 * s, 160 * s), (cx - 5 * s, 160 * s)], fill=255),
        d.ellipse((cx - 13 * s, 134 * s, cx + 13 * s, 146 * s), fill=255),
        d.polygon([(cx - 6 * s, 158 * s), (cx + 6 * s, 158 * s), (cx + 30 * s, 176 * s), (cx - 30 * s, 176 * s)], fill=255),
        d.rounded_rectangle((cx - 34 * s, 174 * s, cx + 34 * s, 182 * s), radius=2 * s, fill=255)))
    img.paste(hgradient_stops((W, H), cx - 34 * s, cx + 34 * s, GOLD_STOPS), (0, 0), stem)
    # Wooden base with a lettered plaque.
    base = [(cx - 46 * s, 182 * s), (cx + 46 * s, 182 * s), (cx + 56 * s, 240 * s), (cx - 56 * s, 240 * s)]
    wood = hgradient_stops((W, H), cx - 56 * s, cx + 56 * s,
                           [(0, (60, 28, 10)), (0.3, (125, 66, 30)), (0.45, (150, 85, 42)),
                            (0.8, (95, 48, 20)), (1, (50, 22, 8))])
    img.paste(wood, (0, 0), shape_mask((W, H), lambda d: d.polygon(base, fill=255)))
    d.line((cx - 46 * s, 183 * s, cx + 46 * s, 183 * s), fill=(170, 105, 55), width=2 * s)
    d.rectangle((cx - 56 * s, 238 * s, cx + 56 * s, 244 * s), fill=(45, 20, 6))
    plaque = (cx - 38 * s, 197 * s, cx + 38 * s, 225 * s)
    img.paste(hgradient_stops((W, H), plaque[0], plaque[2], GOLD_STOPS), (0, 0),
              shape_mask((W, H), lambda d: d.rounded_rectangle(plaque, radius=3 * s, fill=255)))
    d.rounded_rectangle((plaque[0] + 2 * s, plaque[1] + 2 * s, plaque[2] - 2 * s, plaque[3] - 2 * s),
                        radius=2 * s, outline=(130, 60, 0), width=s)
    f = fit_font(SANS_BOLD, "SIEGER", 64 * s, 16 * s)
    img.paste((70, 30, 0), (0, 0), text_mask((W, H), "SIEGER", f, (cx, (plaque[1] + plaque[3]) / 2)))
    write_bmp24("trophy.bmp", reduce(img))


def hand_layer(s):
    """A right hand seen from its thumb side, palm facing left, in a dark sleeve; RGBA."""
    w, h = 24 * s, 90 * s
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    skin = (242, 192, 152, 255)
    back = (222, 165, 125, 255)
    line = (150, 90, 60, 255)
    d = ImageDraw.Draw(layer)
    # Rear fingers peek out behind the index finger; the middle one is tallest.
    d.rounded_rectangle((6 * s, 2 * s, 17 * s, 40 * s), radius=5 * s, fill=back, outline=line, width=s)
    d.rounded_rectangle((10 * s, 7 * s, 21 * s, 42 * s), radius=5 * s, fill=back, outline=line, width=s)
    d.rounded_rectangle((2 * s, 6 * s, 13 * s, 44 * s), radius=5 * s, fill=skin, outline=line, width=s)
    d.rounded_rectangle((1 * s, 30 * s, 22 * s, 64 * s), radius=7 * s, fill=skin, outline=line, width=s)
    d.rectangle((2 * s + s, 30 * s, 12 * s, 40 * s), fill=skin)  # index finger runs into the palm
    d.line((13 * s, 24 * s, 13 * s, 40 * s), fill=line, width=s)
    # Thumb lies along the palm side, pointing up.
    d.rounded_rectangle((0, 30 * s, 8 * s, 54 * s), radius=4 * s, fill=skin, outline=line, width=s)
    d.line((3 * s, 36 * s, 6 * s, 36 * s), fill=back, width=s)  # thumb nail
    d.rectangle((4 * s, 58 * s, 19 * s, 68 * s), fill=skin)  # wrist
    # Sleeve with a lighter cuff.
    d.rounded_rectangle((1 * s, 64 * s, 23 * s, 90 * s + 10 * s), radius=4 * s, fill=(30, 40, 95, 255))
    d.rounded_rectangle((1 * s, 64 * s, 23 * s, 71 * s), radius=3 * s, fill=(65, 80, 160, 255))
    return layer


def clap_frames():
    W, H = 105 * SS, 101 * SS
    s = SS
    right = hand_layer(s)
    left = right.transpose(Image.FLIP_LEFT_RIGHT)
    # (gap between the palms at the wrist in px, outward tilt in degrees, motion lines)
    poses = [(14, 16, False), (8, 9, False), (-3, 1.5, False), (-2, 0, True)]
    frames = []
    for gap, tilt, burst in poses:
        img = Image.new("RGB", (W, H), (0, 0, 0))
        cx = W / 2
        y0 = H - right.size[1] + 4 * s - (2 * s if burst else 0)
        for layer, side in ((left, -1), (right, 1)):
            x0 = cx + gap / 2 * s if side > 0 else cx - gap / 2 * s - layer.size[0]
            full = Image.new("RGBA", (W, H), (0, 0, 0, 0))
            full.paste(layer, (int(x0), int(y0)), layer)
            # Pivot near the elbow, below the frame, so the hands swing open at the top.
            pivot = (x0 + layer.size[0] / 2, H + 10 * s)
            full = full.rotate(-side * tilt, resample=Image.BICUBIC, center=pivot)
            img.paste(full, (0, 0), full)
        if burst:
            d = ImageDraw.Draw(img)
            # Short strokes around the fingertips and the sides of the pressed hands.
            for (x0, y0, x1, y1) in ((-4, 11, -7, 3), (4, 11, 7, 3), (-14, 14, -20, 7), (14, 14, 20, 7),
                                     (-28, 30, -36, 27), (28, 30, 36, 27), (-28, 39, -36, 39), (28, 39, 36, 39)):
                d.line((cx + x0 * s, y0 * s, cx + x1 * s, y1 * s), fill=(255, 240, 120), width=2 * s)
        frames.append(reduce(img))
    # One shared 256-colour palette for all frames, black at index 0.
    strip = Image.new("RGB", (W // SS * 4, H // SS))
    for i, f in enumerate(frames):
        strip.paste(f, (i * W // SS, 0))
    pal_img = strip.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = pal_img.getpalette()[:255 * 3]
    colours = [(0, 0, 0)] + [tuple(pal[i:i + 3]) for i in range(0, len(pal), 3)]
    colours += [(0, 0, 0)] * (256 - len(colours))
    ref = Image.new("P", (1, 1))
    ref.putpalette([c for col in colours for c in col])
    for i, f in enumerate(frames):
        q = f.quantize(palette=ref, dither=Image.Dither.NONE)
        write_bmp8("clap%d.bmp" % (i + 1), np.asarray(q, dtype=np.uint8), colours)


def word_picture(name, size, text, margin):
    w, h = size[0] * SS, size[1] * SS
    f = fit_font(SANS_BOLD, text, w - 2 * margin[0] * SS, h - 2 * margin[1] * SS)
    img = Image.new("RGB", (w, h), (0, 0, 0))
    img.paste((255, 255, 255), (0, 0), text_mask((w, h), text, f, (w / 2, h / 2)))
    write_bmp24(name, reduce(img))


def gameover_picture():
    W, H = 139 * SS, 105 * SS
    s = SS
    img = Image.new("RGB", (W, H), (0, 0, 0))
    box = (5 * s, 10 * s, W - 5 * s, H - 10 * s)
    sign = shape_mask((W, H), lambda d: d.rounded_rectangle(box, radius=12 * s, fill=255))
    img.paste(vgradient((W, H), (235, 40, 30), (140, 0, 0), box[1], box[3]), (0, 0), sign)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((box[0] + 4 * s, box[1] + 4 * s, box[2] - 4 * s, box[3] - 4 * s),
                        radius=9 * s, outline=(255, 255, 255), width=3 * s)
    f = fit_font(SANS_BOLD, "GAME", 100 * s, 30 * s)
    img.paste((255, 255, 255), (0, 0), text_mask((W, H), "GAME", f, (W / 2, 36 * s)))
    img.paste((255, 255, 255), (0, 0), text_mask((W, H), "OVER", f, (W / 2, 69 * s)))
    write_bmp24("gameover.bmp", reduce(img))


def logo():
    W, H = 100 * SS, 90 * SS
    s = SS
    img = Image.new("RGB", (W, H), (0, 0, 0))
    cx, cy, r = W / 2, H / 2, 43 * s
    yy, xx = np.mgrid[0:H, 0:W]
    dist = np.hypot(xx - (cx - 12 * s), yy - (cy - 14 * s)) / (r * 1.6)
    disc_col = np.array([70, 140, 255]) + (np.array([0, 20, 110]) - np.array([70, 140, 255])) * np.clip(dist, 0, 1)[:, :, None]
    disc = Image.fromarray(disc_col.astype(np.uint8), "RGB")
    ring = shape_mask((W, H), lambda d: d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=255))
    img.paste(hgradient_stops((W, H), cx - r, cx + r, GOLD_STOPS), (0, 0), ring)
    inner = shape_mask((W, H), lambda d: d.ellipse((cx - r + 3 * s, cy - r + 3 * s, cx + r - 3 * s, cy + r - 3 * s), fill=255))
    img.paste(disc, (0, 0), inner)
    fz = fit_font(SANS_BOLD, "Z", 60 * s, 42 * s)
    zmask = text_mask((W, H), "Z", fz, (cx, cy - 5 * s))
    img.paste((10, 20, 70), (1 * s, 2 * s), zmask)  # drop shadow
    img.paste(vgradient((W, H), (255, 240, 150), (220, 130, 10), cy - 30 * s, cy + 18 * s), (0, 0), zmask)
    fd = fit_font(SANS_BOLD, "DM", 30 * s, 11 * s)
    img.paste((255, 215, 90), (0, 0), text_mask((W, H), "DM", fd, (cx, cy + 27 * s)))
    write_bmp24("logo.bmp", reduce(img))


# --------------------------------------------------------------------- icons

ICON_SS = 8


def icon_canvas(n):
    img = Image.new("P", (n * ICON_SS, n * ICON_SS), CLEAR)
    return img, ImageDraw.Draw(img)


def icon_reduce(img, n):
    """Majority vote per block keeps crisp palette colours (no blended shades)."""
    a = np.asarray(img, dtype=np.uint8).reshape(n, ICON_SS, n, ICON_SS).transpose(0, 2, 1, 3)
    a = a.reshape(n, n, ICON_SS * ICON_SS)
    out = np.full((n, n), CLEAR, dtype=np.uint8)
    for y in range(n):
        for x in range(n):
            cell = a[y, x]
            opaque = cell[cell != CLEAR]
            if opaque.size * 2 >= cell.size:
                counts = np.bincount(opaque, minlength=16)
                out[y, x] = int(np.argmax(counts))
    return out


# The gathered cloth above the bag's tie, fanning out with a ruffled edge (32 x 32 grid).
BAG_TOP = [(12, 11), (7, 2.5), (10.5, 4), (13.5, 1.5), (16, 3.5), (18.5, 1.5), (21.5, 4), (25, 2.5), (20, 11)]
BAG_TOP_INNER = [(13, 10), (9.5, 4.2), (11, 5.2), (13.6, 3.3), (16, 5.2), (18.4, 3.3), (21, 5.2),
                 (22.5, 4.2), (19, 10)]


def money_bag_icon(n):
    img, d = icon_canvas(n)
    k = n * ICON_SS / 32  # drawing units: a 32 x 32 grid
    # Ears of the bag above the tie, then the round body.
    d.polygon([(x * k, y * k) for x, y in BAG_TOP], fill=OLIVE)
    d.polygon([(x * k, y * k) for x, y in BAG_TOP_INNER], fill=YELLOW)
    d.ellipse((3 * k, 10 * k, 29 * k, 31 * k), fill=OLIVE)
    d.ellipse((4.5 * k, 11.5 * k, 27.5 * k, 29.5 * k), fill=YELLOW)
    d.rounded_rectangle((10 * k, 9 * k, 22 * k, 13 * k), radius=1.5 * k, fill=MAROON)
    f = font(SANS_BOLD, 17 * k)
    l, t, r, b = d.textbbox((0, 0), "$", font=f)
    d.text((16 * k - (l + r) / 2, 21 * k - (t + b) / 2), "$", font=f, fill=GREEN)
    return icon_reduce(img, n)


def dollar_icon(n):
    img, d = icon_canvas(n)
    k = n * ICON_SS / 32
    f = fit_font(SANS_BOLD, "$", 26 * k, 31 * k, stroke=int(1.5 * k))
    l, t, r, b = d.textbbox((0, 0), "$", font=f, stroke_width=int(1.5 * k))
    d.text((16 * k - (l + r) / 2, 16 * k - (t + b) / 2), "$", font=f, fill=TEAL,
           stroke_width=int(1.5 * k), stroke_fill=BLACK)
    return icon_reduce(img, n)


def gameover_icon(n):
    img, d = icon_canvas(n)
    k = n * ICON_SS / 32
    d.ellipse((1 * k, 1 * k, 31 * k, 31 * k), fill=MAROON)
    d.ellipse((2.5 * k, 2.5 * k, 29.5 * k, 29.5 * k), fill=RED)
    for a, b in (((9, 9), (23, 23)), ((23, 9), (9, 23))):
        d.line((a[0] * k, a[1] * k, b[0] * k, b[1] * k), fill=WHITE, width=int(5 * k))
    return icon_reduce(img, n)


def arrow_icon(n):
    img, d = icon_canvas(n)
    k = n * ICON_SS / 32
    outline = [(2, 11), (16, 11), (16, 3), (30, 16), (16, 29), (16, 21), (2, 21)]
    d.polygon([(x * k, y * k) for x, y in outline], fill=NAVY)
    inner = [(4, 13), (18, 13), (18, 7.5), (27, 16), (18, 24.5), (18, 19), (4, 19)]
    d.polygon([(x * k, y * k) for x, y in inner], fill=BLUE)
    # White upper half gives the two-tone, lit look.
    upper = [(4, 13), (18, 13), (18, 7.5), (26.5, 15.5), (4, 15.5)]
    d.polygon([(x * k, y * k) for x, y in upper], fill=WHITE)
    return icon_reduce(img, n)


def info_icon(n):
    img, d = icon_canvas(n)
    k = n * ICON_SS / 32
    d.ellipse((1 * k, 1 * k, 31 * k, 31 * k), fill=NAVY)
    d.ellipse((2.5 * k, 2.5 * k, 29.5 * k, 29.5 * k), fill=BLUE)
    if n >= 32:
        d.ellipse((13 * k, 5 * k, 19 * k, 11 * k), fill=WHITE)
        d.rectangle((13 * k, 13 * k, 19 * k, 25 * k), fill=WHITE)
        d.rectangle((11 * k, 13 * k, 19 * k, 15 * k), fill=WHITE)
        d.rectangle((11 * k, 24 * k, 21 * k, 27 * k), fill=WHITE)
    else:
        # Hand-placed on the pixel grid: at 16 px the letter has no room for rounding.
        p = ICON_SS
        for x0, y0, x1, y1 in ((7, 3, 9, 5), (7, 6, 9, 12), (6, 6, 9, 7), (6, 12, 10, 13)):
            d.rectangle((x0 * p, y0 * p, x1 * p - 1, y1 * p - 1), fill=WHITE)
    return icon_reduce(img, n)


def icons():
    write_ico("quiz.ico", [money_bag_icon(32)])
    write_ico("splash.ico", [dollar_icon(32)])
    write_ico("gameover.ico", [gameover_icon(32)])
    write_ico("rules.ico", [arrow_icon(32), arrow_icon(16)])
    write_ico("about.ico", [info_icon(32), info_icon(16)])


def desktop_png():
    """Full-colour money bag for the desktop file, drawn at 64 x 64."""
    n = 64 * SS
    k = n / 32
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    body_box = (3 * k, 10 * k, 29 * k, 31 * k)
    ears = [(x * k, y * k) for x, y in BAG_TOP]
    sil = shape_mask((n, n), lambda d: (d.ellipse(body_box, fill=255), d.polygon(ears, fill=255)))
    yy, xx = np.mgrid[0:n, 0:n]
    dist = np.hypot(xx - 12 * k, yy - 15 * k) / (20 * k)
    col = np.array([250, 215, 120]) + (np.array([150, 95, 30]) - np.array([250, 215, 120])) * np.clip(dist, 0, 1)[:, :, None]
    cloth = Image.fromarray(col.astype(np.uint8), "RGB").convert("RGBA")
    edge = sil.filter(ImageFilter.MinFilter(int(k) | 1))
    img.paste((110, 65, 15, 255), (0, 0), sil)
    img.paste(cloth, (0, 0), edge)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((10 * k, 9 * k, 22 * k, 13 * k), radius=1.5 * k, fill=(170, 30, 30, 255),
                        outline=(100, 10, 10, 255), width=int(k / 2))
    f = font(SANS_BOLD, 17 * k)
    l, t, r, b = d.textbbox((0, 0), "$", font=f)
    d.text((16 * k - (l + r) / 2, 21.5 * k - (t + b) / 2), "$", font=f, fill=(20, 120, 40, 255))
    img.reduce(SS).save(out_path("zaffira.png"), optimize=False)


# -------------------------------------------------------------------- sounds

RATE = 22050


def midi(m):
    return 440.0 * 2 ** ((m - 69) / 12)


def envelope(n, attack, release, decay=0.0, rate=RATE):
    """Linear attack, optional exponential decay, raised-cosine release."""
    t = np.arange(n) / rate
    env = np.ones(n)
    a = max(1, int(attack * rate))
    env[:a] = np.linspace(0, 1, a, endpoint=False) + 1.0 / a
    if decay > 0:
        env *= np.exp(-t / decay)
    r = min(n, max(1, int(release * rate)))
    env[n - r:] *= 0.5 * (1 + np.cos(np.linspace(0, math.pi, r)))
    return env


def tone(freq, dur, harmonics=(1.0,), attack=0.004, release=0.03, decay=0.0, vibrato=0.0,
         glide=0.0, rate=RATE):
    n = int(dur * rate)
    t = np.arange(n) / rate
    f = freq * (1 + vibrato * np.sin(2 * math.pi * 5.5 * t)) * (1 + glide * t / max(dur, 1e-9))
    phase = 2 * math.pi * np.cumsum(f) / rate - 2 * math.pi * f[0] / rate
    # Harmonics near Nyquist would alias into harsh, off-key tones.
    top = freq * (1 + abs(vibrato)) * max(1.0, 1 + glide)
    wave = sum(a * np.sin((i + 1) * phase) for i, a in enumerate(harmonics)
               if (i + 1) * top < 0.45 * rate)
    return wave * envelope(n, attack, release, decay, rate)


def mix_into(buf, sig, start, gain=1.0):
    i = int(round(start * RATE))
    end = min(len(buf), i + len(sig))
    buf[i:end] += sig[:end - i] * gain


def normalise(x, peak):
    return x * (peak / np.max(np.abs(x)))


BRASS = (1.0, 0.55, 0.38, 0.22, 0.14, 0.08, 0.05)


def start_sound():
    n = 41057
    buf = np.zeros(n)
    # Rising arpeggio C5 E5 G5 C6, then a held bright chord.
    for i, m in enumerate((72, 76, 79, 84)):
        mix_into(buf, tone(midi(m), 0.20, BRASS, attack=0.003, release=0.05, decay=0.35), i * 0.11, 0.8)
    for m, g in ((84, 0.55), (88, 0.45), (91, 0.4), (72, 0.35), (60, 0.3)):
        mix_into(buf, tone(midi(m), 1.40, BRASS, attack=0.01, release=0.5, decay=0.9, vibrato=0.004), 0.44, g)
    buf *= envelope(n, 0.001, 0.08)
    write_wav("start.wav", normalise(buf, 0.85), RATE, 8, 1, n)


def nav_sound():
    n = 7545
    buf = np.zeros(n)
    soft = (1.0, 0.15, 0.05)
    mix_into(buf, tone(midi(81), 0.09, soft, attack=0.002, release=0.03, decay=0.08), 0.0)
    mix_into(buf, tone(midi(88), 0.24, soft, attack=0.004, release=0.12, decay=0.09), 0.085)
    buf *= envelope(n, 0.0005, 0.03)
    write_wav("nav.wav", normalise(buf, 0.6), RATE, 8, 1, n)


def gameover_sound():
    n = 19777
    buf = np.zeros(n)
    t0 = 0.0
    # Three falling, muted-trumpet notes; the last one droops further.
    for m, dur, glide in ((67, 0.28, -0.01), (66, 0.28, -0.01), (65, 0.335, -0.06)):
        k = int(dur * RATE)
        t = np.arange(k) / RATE
        f = midi(m - 12) * (1 + glide * t / dur) * (1 + 0.006 * np.sin(2 * math.pi * 6 * t))
        phase = 2 * math.pi * np.cumsum(f) / RATE
        # "Wah": brightness opens and closes over each note.
        bright = 0.25 + 0.75 * np.sin(math.pi * np.clip(t / dur, 0, 1)) ** 1.5
        sig = sum((0.8 ** h) * bright ** (h * 0.6) * np.sin((h + 1) * phase) for h in range(9))
        sig *= envelope(k, 0.004, 0.06)
        mix_into(buf, sig, t0)
        t0 += dur
    buf *= envelope(n, 0.0005, 0.05)
    write_wav("gameover.wav", normalise(buf, 0.85), RATE, 8, 1, n)


def jingle():
    frames = 705664 // 4
    left = np.zeros(frames)
    right = np.zeros(frames)
    beat = 0.5  # 120 bpm

    def add(sig, start, gain, pan):
        """pan -1 (left) .. 1 (right), constant power."""
        a = (pan + 1) * math.pi / 4
        mix_into(left, sig, start, gain * math.cos(a))
        mix_into(right, sig, start, gain * math.sin(a))

    # Melody in beats: (start, length, midi note). C major, chords C F G C.
    melody = [
        (0, 0.5, 72), (0.5, 0.5, 76), (1, 1, 79), (2, 0.5, 76), (2.5, 0.5, 79), (3, 1, 84),
        (4, 0.5, 81), (4.5, 0.5, 79), (5, 1, 77), (6, 0.5, 81), (6.5, 0.5, 84), (7, 1, 81),
        (8, 0.5, 83), (8.5, 0.5, 81), (9, 0.5, 79), (9.5, 0.5, 77), (10, 1, 74), (11, 1, 79),
        (12, 0.5, 76), (12.5, 0.5, 79), (13, 3, 84),
    ]
    for st, ln, m in melody:
        dur = ln * beat * 0.92 + (0.4 if st == 13 else 0)
        sig = tone(midi(m), dur, BRASS, attack=0.004, release=0.04 if st != 13 else 0.9,
                   decay=0.9, vibrato=0.003)
        add(sig, st * beat, 0.42, -0.15)
        # A quiet octave-up bell doubles the melody for sparkle.
        add(tone(midi(m + 12), min(dur, 0.6), (1.0, 0.0, 0.2), attack=0.002, release=0.05, decay=0.18),
            st * beat, 0.10, 0.35)
    # Bass: root and fifth on every beat, last bar held.
    bass = [48, 55, 60, 55, 53, 60, 65, 60, 55, 62, 67, 62]
    pluck = (1.0, 0.5, 0.25, 0.1)
    for i, m in enumerate(bass):
        add(tone(midi(m - 12), beat * 0.9, pluck, attack=0.003, release=0.05, decay=0.35), i * beat, 0.42, 0.0)
    add(tone(midi(36), 3.8, pluck, attack=0.003, release=1.2, decay=1.4), 12 * beat, 0.45, 0.0)
    # Chords: off-beat stabs, a held chord in the last bar, spread across the stereo field.
    chords = [(60, 64, 67), (60, 65, 69), (59, 62, 67), (60, 64, 67)]
    organ = (1.0, 0.4, 0.2, 0.1)
    for bar, chord in enumerate(chords[:3]):
        for off in (0.5, 1.5, 2.5, 3.5):
            for j, m in enumerate(chord):
                add(tone(midi(m), beat * 0.4, organ, attack=0.004, release=0.04, decay=0.3),
                    (bar * 4 + off) * beat, 0.13, (-0.6, 0.1, 0.6)[j])
    for j, m in enumerate(chords[3] + (72,)):
        add(tone(midi(m), 3.9, organ, attack=0.01, release=1.4, decay=1.6, vibrato=0.002),
            12 * beat, 0.12, (-0.6, 0.1, 0.6, -0.2)[j])
    # Soft hi-hat on the eighths and a shaker swell at the end of bar 3.
    rng = np.random.default_rng(1234)
    for i in range(24):
        k = int(0.05 * RATE)
        noise = rng.standard_normal(k)
        hat = np.diff(noise, prepend=0.0) * envelope(k, 0.001, 0.01, decay=0.012)
        add(hat, i * beat / 2, 0.045 if i % 2 else 0.03, 0.4)
    # Gentle fade over the last second and a half so the tail never cuts off.
    fade = np.ones(frames)
    f0 = frames - int(1.5 * RATE)
    fade[f0:] = 0.5 * (1 + np.cos(np.linspace(0, math.pi, frames - f0)))
    stereo = np.stack([left * fade, right * fade], axis=1)
    stereo *= envelope(frames, 0.001, 0.02)[:, None]
    write_wav("jingle.wav", normalise(stereo, 10 ** (-3 / 20)), RATE, 16, 2, 705664)


def main():
    title_banner()
    title_picture()
    congrats()
    champagne()
    trophy()
    clap_frames()
    word_picture("splash_word.bmp", (145, 95), "Das", (6, 6))
    word_picture("splash_prize.bmp", (353, 76), "1.000.000 DM", (8, 10))
    gameover_picture()
    logo()
    icons()
    desktop_png()
    start_sound()
    nav_sound()
    gameover_sound()
    jingle()


if __name__ == "__main__":
    main()
