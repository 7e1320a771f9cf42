#include "gradient/color_spaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tintaro {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Vector = std::array<double, 3>;

// The CSS colour conversions' matrices: linear sRGB to XYZ from the exact primaries and D65
// white, and Ottosson's OKLab matrices recomputed for that white so that white maps to
// a = b = 0 exactly.
constexpr Matrix kLinearSrgbToXyz{{
    {506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
    {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
    {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270},
}};
constexpr Matrix kXyzToLinearSrgb{{
    {12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {705.0 / 12673, -2585.0 / 12673, 705.0 / 667},
}};
constexpr Matrix kXyzToLms{{
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
}};
constexpr Matrix kLmsToXyz{{
    {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
}};
constexpr Matrix kLmsToOklab{{
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
}};
constexpr Matrix kOklabToLms{{
    {1.0, 0.3963377773761749, 0.2158037573099136},
    {1.0, -0.1055613458156586, -0.0638541728258133},
    {1.0, -0.0894841775298119, -1.2914855480194092},
}};

Vector multiply(const Matrix& m, const Vector& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
          m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// The transfer curve is costly and its ends are only 256 levels, so both directions go
// through tables made once: the linear value of each level, and the linear value at which the
// nearest level changes from k to k + 1 (the curve rises, so the order is the same).
const std::array<double, 256>& linearOfLevel() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> values{};
    for (std::size_t k = 0; k < values.size(); ++k) {
      values[k] = srgbToLinear(static_cast<double>(k) / 255.0);
    }
    return values;
  }();
  return table;
}

const std::array<double, 255>& levelBounds() {
  static const std::array<double, 255> table = [] {
    std::array<double, 255> bounds{};
    for (std::size_t k = 0; k < bounds.size(); ++k) {
      bounds[k] = srgbToLinear((static_cast<double>(k) + 0.5) / 255.0);
    }
    return bounds;
  }();
  return table;
}

// The nearest 8-bit level of a linear value, clipped to 0..255.
int toLevel(double linear) {
  if (!(linear > 0.0)) {
    return 0;
  }
  if (linear >= 1.0) {
    return 255;
  }
  // A table holds 768 lookups at most, so a search of the 255 bounds costs less than any
  // finer table would take to build.
  const auto& bounds = levelBounds();
  return static_cast<int>(std::upper_bound(bounds.begin(), bounds.end(), linear) - bounds.begin());
}

double levelToLinear(int level) {
  return linearOfLevel()[static_cast<std::size_t>(std::clamp(level, 0, 255))];
}

}  // namespace

double srgbToLinear(double encoded) {
  const double magnitude = std::abs(encoded);
  const double linear =
      magnitude <= 0.04045 ? magnitude / 12.92 : std::pow((magnitude + 0.055) / 1.055, 2.4);
  return std::copysign(linear, encoded);
}

double linearToSrgb(double linear) {
  const double magnitude = std::abs(linear);
  const double encoded =
      magnitude <= 0.0031308 ? magnitude * 12.92 : 1.055 * std::pow(magnitude, 1 / 2.4) - 0.055;
  return std::copysign(encoded, linear);
}

Oklab xyzToOklab(const Xyz& xyz) {
  const Vector lms = multiply(kXyzToLms, {xyz.x, xyz.y, xyz.z});
  const Vector lab =
      multiply(kLmsToOklab, {std::cbrt(lms[0]), std::cbrt(lms[1]), std::cbrt(lms[2])});
  return {lab[0], lab[1], lab[2]};
}

Xyz oklabToXyz(const Oklab& lab) {
  const Vector root = multiply(kOklabToLms, {lab.lightness, lab.a, lab.b});
  const Vector xyz = multiply(kLmsToXyz, {root[0] * root[0] * root[0], root[1] * root[1] * root[1],
                                          root[2] * root[2] * root[2]});
  return {xyz[0], xyz[1], xyz[2]};
}

Oklab rgbToOklab(const Rgb& rgb) {
  const Vector linear{levelToLinear(rgb.red), levelToLinear(rgb.green), levelToLinear(rgb.blue)};
  const Vector xyz = multiply(kLinearSrgbToXyz, linear);
  return xyzToOklab({xyz[0], xyz[1], xyz[2]});
}

Rgb oklabToRgb(const Oklab& lab) {
  const Xyz xyz = oklabToXyz(lab);
  const Vector linear = multiply(kXyzToLinearSrgb, {xyz.x, xyz.y, xyz.z});
  return {toLevel(linear[0]), toLevel(linear[1]), toLevel(linear[2])};
}

RgbLevels oklabToRgbLevels(const Oklab& lab) {
  const Xyz xyz = oklabToXyz(lab);
  const Vector linear = multiply(kXyzToLinearSrgb, {xyz.x, xyz.y, xyz.z});
  const auto level = [](double value) { return 255.0 * linearToSrgb(std::clamp(value, 0.0, 1.0)); };
  return {level(linear[0]), level(linear[1]), level(linear[2])};
}

Oklch oklabToOklch(const Oklab& lab) {
  const double chroma = std::hypot(lab.a, lab.b);
  if (chroma <= kAchromaticChroma) {
    return {lab.lightness, chroma, 0.0, false};
  }
  double hue = std::atan2(lab.b, lab.a) * 180.0 / std::numbers::pi;
  if (hue < 0) {
    hue += 360.0;
  }
  return {lab.lightness, chroma, hue, true};
}

Oklab oklchToOklab(const Oklch& lch) {
  if (!lch.hasHue) {
    return {lch.lightness, 0.0, 0.0};
  }
  const double radians = lch.hue * std::numbers::pi / 180.0;
  return {lch.lightness, lch.chroma * std::cos(radians), lch.chroma * std::sin(radians)};
}

}  // namespace tintaro
