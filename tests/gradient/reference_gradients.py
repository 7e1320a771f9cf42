#!/usr/bin/env python3
"""Reference gradients for the table tests, computed apart from the program's own code.

It follows Björn Ottosson's published OKLab code (linear sRGB straight to LMS, his original
matrices), not the XYZ route with the CSS colour matrices that the program takes, so the two
agree only where both are right; the tests allow one level per channel for the difference.
Prints C++ rows to paste into gradient_table_test.cpp; with --smooth, the columns of smooth
pictures for smooth_picture_test.cpp instead. Needs Python 3 alone.
"""
import math

def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

def to_level(c):
    c = 12.92 * c if c <= 0.0031308 else 1.055 * math.copysign(abs(c) ** (1 / 2.4), c) - 0.055
    return int(math.floor(min(max(c * 255.0, 0.0), 255.0) + 0.5))

def rgb_to_oklab(rgb):
    r, g, b = (to_linear(v) for v in rgb)
    l = 0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b
    m = 0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b
    s = 0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b
    l, m, s = (math.copysign(abs(v) ** (1 / 3), v) for v in (l, m, s))
    return (0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s)

def oklab_to_rgb(lab):
    L, a, b = lab
    l = (L + 0.3963377774 * a + 0.2158037573 * b) ** 3
    m = (L - 0.1055613458 * a - 0.0638541728 * b) ** 3
    s = (L - 0.0894841775 * a - 1.2914855480 * b) ** 3
    return (to_level(+4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s),
            to_level(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s),
            to_level(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s))

def to_lch(lab):
    L, a, b = lab
    c = math.hypot(a, b)
    # Ottosson's matrices leave greys a trace of chroma; below 1e-4 no 8-bit colour but grey.
    return (L, c, None if c < 1e-4 else math.degrees(math.atan2(b, a)) % 360.0)

def mix(p, q, f):
    return p + (q - p) * f

def blend(space, c1, c2, f):
    if space == "srgb":
        return tuple(int(math.floor(mix(p, q, f) + 0.5)) for p, q in zip(c1, c2))
    if space == "oklab":
        return oklab_to_rgb(tuple(mix(p, q, f) for p, q in zip(rgb_to_oklab(c1), rgb_to_oklab(c2))))
    (L1, C1, h1), (L2, C2, h2) = to_lch(rgb_to_oklab(c1)), to_lch(rgb_to_oklab(c2))
    if h1 is None:
        h1 = h2
    if h2 is None:
        h2 = h1
    if h1 is None:
        h1 = h2 = 0.0
    if h2 - h1 > 180:
        h1 += 360
    elif h2 - h1 < -180:
        h2 += 360
    h = math.radians(mix(h1, h2, f))
    C = mix(C1, C2, f)
    return oklab_to_rgb((mix(L1, L2, f), C * math.cos(h), C * math.sin(h)))

def positions(stops):
    """CSS colour-stop fix-up over [(colour, percent or None)], ends at 0 and 100."""
    pos = [p for _, p in stops]
    best = 0.0
    for i, p in enumerate(pos):
        if p is not None:
            best = max(best, p)
            pos[i] = best
    i = 0
    while i < len(pos):
        if pos[i] is None:
            j = i
            while pos[j] is None:
                j += 1
            for k in range(i, j):
                pos[k] = pos[i - 1] + (pos[j] - pos[i - 1]) * (k - i + 1) / (j - i + 1)
            i = j
        i += 1
    return [p / 100.0 for p in pos]

def entry(space, stops, j):
    return colour_at(space, stops, j / 255.0)

def colour_at(space, stops, t):
    """The colour at t; where stops share a position, the last of them owns it, as in CSS."""
    pos = positions(stops)
    colours = [c for c, _ in stops]
    k = max(i for i, p in enumerate(pos) if p <= t)
    if k == len(pos) - 1 or pos[k] == t:
        return colours[k]
    return blend(space, colours[k], colours[k + 1], (t - pos[k]) / (pos[k + 1] - pos[k]))

def rgb(code):
    return tuple(int(code[i:i + 2], 16) for i in (0, 2, 4))

CASES = [
    ("OklabRedToBlue", "oklab", [("FF0000", 0), ("0000FF", 100)]),
    ("OklchRedToBlue", "oklch", [("FF0000", 0), ("0000FF", 100)]),
    ("OklabBlackToWhite", "oklab", [("000000", 0), ("FFFFFF", 100)]),
    ("OklchWhiteTakesBluesHue", "oklch", [("FFFFFF", 0), ("0000FF", 100)]),
    ("OklchGreyToGreen", "oklch", [("808080", 0), ("00FF00", 100)]),
    ("OklchHueAcrossZero", "oklch", [("FF00FF", 0), ("FF8000", 100)]),
    ("SrgbMiddleStop", "srgb", [("FF0000", 0), ("00FF00", None), ("0000FF", 100)]),
    ("OklabStopAt30", "oklab", [("3366CC", 0), ("FFCC00", 30), ("000000", 100)]),
    ("OklchTwoSpreadStops", "oklch", [("FFFF00", 0), ("00FFFF", None), ("FF00FF", None),
                                      ("FFFF00", 100)]),
    ("SrgbFixUp", "srgb", [("000000", 0), ("FFFFFF", 60), ("FF0000", 20), ("00FF00", None),
                           ("0000FF", 100)]),
]
INDICES = [1, 32, 64, 100, 127, 128, 153, 160, 200, 254]

# Smooth pictures: column x of a picture `width` wide shows the colour at (x + 0.5) / width.
SMOOTH_CASES = [
    ("SrgbRedToBlue", "srgb", [("FF0000", 0), ("0000FF", 100)], 1920),
    ("OklabRedToBlue", "oklab", [("FF0000", 0), ("0000FF", 100)], 800),
    ("OklchRedToBlue", "oklch", [("FF0000", 0), ("0000FF", 100)], 3),
    ("SubtleRampWide", "srgb", [("0F172A", 0), ("1E293B", 100)], 9999),
    ("OklchStopAtZeroHidesFirst", "oklch", [("FF0000", 0), ("00FF00", 0), ("0000FF", 100)], 256),
    ("OklabStopAtHundredHidesSecond", "oklab", [("FF0000", 0), ("00FF00", 100),
                                                ("0000FF", 100)], 256),
    ("SrgbHardEdgeAt50", "srgb", [("000000", 0), ("FF0000", 50), ("00FF00", 50),
                                  ("FFFFFF", 100)], 1000),
    ("OklchOffWhiteStop", "oklch", [("0000FF", 0), ("FFFFF0", 40), ("FF8000", 100)], 1920),
]

def smooth_columns(width):
    return sorted({0, 1, width // 3, width // 2 - 1, width // 2, (2 * width) // 3, width - 2,
                   width - 1})

if __import__("sys").argv[1:] == ["--smooth"]:
    for name, space, stops, width in SMOOTH_CASES:
        cs = [(rgb(c), p) for c, p in stops]
        columns = smooth_columns(width)
        values = ", ".join('{%d, "%02X%02X%02X"}' % ((x,) + colour_at(space, cs, (x + 0.5) / width))
                           for x in columns)
        print('    {"%s", %d, {%s}},' % (name, width, values))
else:
    for name, space, stops in CASES:
        cs = [(rgb(c), p) for c, p in stops]
        values = ", ".join('"%02X%02X%02X"' % entry(space, cs, j) for j in INDICES)
        print('    {"%s", {%s}},' % (name, values))
