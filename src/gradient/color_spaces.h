#pragma once

namespace tintaro {

// An 8-bit sRGB colour, each channel 0 to 255.
struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// An sRGB colour before it is rounded to 8 bits: each channel on the same 0 to 255 scale.
struct RgbLevels {
  double red = 0;
  double green = 0;
  double blue = 0;
};

// CIE XYZ relative to the D65 white, whose Y is 1.
struct Xyz {
  double x = 0;
  double y = 0;
  double z = 0;
};

// Björn Ottosson's perceptual space: lightness L (0 black to 1 white) and the opponent axes
// a (green to red) and b (blue to yellow).
struct Oklab {
  double lightness = 0;
  double a = 0;
  double b = 0;
};

// The polar form of OKLab. An achromatic colour has no hue: `hasHue` is false and `hue` means
// nothing, so that blending can take the other colour's hue instead.
struct Oklch {
  double lightness = 0;
  double chroma = 0;
  double hue = 0;  // degrees, 0 to below 360
  bool hasHue = true;
};

// Below this chroma a colour counts as achromatic (the threshold of the CSS colour
// conversions; every grey of 8-bit sRGB lies far below it, every other colour far above).
inline constexpr double kAchromaticChroma = 0.000004;

// The sRGB transfer curve between encoded (0 to 1) and linear light.
double srgbToLinear(double encoded);
double linearToSrgb(double linear);

Oklab xyzToOklab(const Xyz& xyz);
Xyz oklabToXyz(const Oklab& lab);

Oklab rgbToOklab(const Rgb& rgb);
// Back to 8 bits: each channel clipped to 0..255 and rounded to the nearest level.
Rgb oklabToRgb(const Oklab& lab);
// The same colour unrounded: each channel clipped to 0..255, for a caller that rounds it its own
// way.
RgbLevels oklabToRgbLevels(const Oklab& lab);

Oklch oklabToOklch(const Oklab& lab);
Oklab oklchToOklab(const Oklch& lch);

}  // namespace tintaro
