#include <string>
#include <string_view>

#include "platform/base/int_conversion.h"
#include "platform/system/registry/registry.h"
#include "ui/stop_entries.h"
#include "ui/unit1.h"

namespace tintaro {
namespace {

constexpr std::string_view kColorsKey = "Software\\Brakun\\Tintaro\\Colors";
constexpr std::string_view kScriptKey = "Software\\Brakun\\Tintaro\\JavaScript";
constexpr std::string_view kPictureKey = "Software\\Brakun\\Tintaro\\Image";
constexpr std::string_view kGradientKey = "Software\\Brakun\\Tintaro\\Gradient";

struct SpaceName {
  BlendSpace space;
  std::string_view name;
};
constexpr SpaceName kSpaceNames[] = {
    {BlendSpace::Srgb, "srgb"}, {BlendSpace::Oklab, "oklab"}, {BlendSpace::Oklch, "oklch"}};

// An empty stored value is never applied: an input the user emptied comes back with its
// layout value.
void applyText(Registry& registry, std::string_view name, TextEdit& edit) {
  if (std::string text = registry.readString(name); !text.empty()) {
    edit.setText(std::move(text));
  }
}

void applyNumber(Registry& registry, std::string_view name, SpinEdit& edit) {
  if (const std::string text = registry.readString(name); !text.empty()) {
    edit.setValue(strToInt(text));
  }
}

void applyFileName(Registry& registry, std::string_view name, SaveDialog& dialog) {
  if (std::string text = registry.readString(name); !text.empty()) {
    dialog.setFileName(std::move(text));
  }
}

void storeNumber(Registry& registry, std::string_view name, const SpinEdit& edit) {
  registry.writeString(name, intToStr(edit.value()));
}

}  // namespace

// Each value is applied through its control, so the handlers paint the swatches, switch the
// function options on and exchange width and height as if the user had made the change. The
// first value that fails ends the load; what came before it stays applied.
void TCalc::loadSettings() {
  Registry registry(application().settingsFile());
  registry.openKey(kColorsKey, false);
  applyText(registry, "Color_1", Edit1);
  applyText(registry, "Color_2", Edit2);
  registry.closeKey();

  registry.openKey(kScriptKey, false);
  applyText(registry, "VarName", Edit3);
  if (registry.readString("Function") == "True") {
    CheckBox1.setChecked(true);
  }
  applyText(registry, "ObjName", Edit4);
  applyNumber(registry, "Interval", SpinEdit4);
  applyFileName(registry, "FileName", SaveDialog1);
  applyNumber(registry, "Steps", SpinEdit1);
  registry.closeKey();

  // The orientation comes first: checking the vertical button exchanges width and height,
  // and the stored pair then overwrites the exchanged one.
  registry.openKey(kPictureKey, false);
  if (registry.readString("Orientation") == "vertical") {
    RadioButton2.check();
  }
  applyNumber(registry, "Width", SpinEdit2);
  applyNumber(registry, "Height", SpinEdit3);
  applyFileName(registry, "FileName", SavePictureDialog1);
  registry.closeKey();

  loadGradientChoices(registry);
  registry.free();
}

// The menu's choices come last: a stored stop list that does not read costs nothing else, and
// the start goes on with none. Like the orientation, a space is compared exactly, and a text
// it does not know leaves the classic one.
void TCalc::loadGradientChoices(Registry& registry) {
  registry.openKey(kGradientKey, false);
  const std::string space = registry.readString("Space");
  const std::string smooth = registry.readString("Smooth");
  const std::string dither = registry.readString("Dither");
  const std::string stops = registry.readString("Stops");
  // Once stored, they are stored at every close, so that a return to a default is kept too.
  gradientChoicesKept =
      gradientChoicesKept || !space.empty() || !smooth.empty() || !dither.empty() || !stops.empty();
  if (space == "oklab") {
    OKLab1.setChecked(true, Farbraum1.items);
  } else if (space == "oklch") {
    OKLCH1.setChecked(true, Farbraum1.items);
  }
  if (smooth == "True") {
    GlatterVerlauf1.setChecked(true);
  }
  if (dither == "True") {
    Dithering1.setChecked(true);
  }
  if (!stops.empty()) {
    gradientOptions.stops = readStoredStops("Stops", stops);
  }
}

// A settings file that cannot be written must not keep the user in the window for good; the
// default answer keeps it open, so the cause can be mended and the settings saved after all.
bool TCalc::FormCloseFailed() {
  return application().messages().confirm(
      "Die Einstellungen konnten nicht gespeichert werden. Tintaro trotzdem beenden?", Answer::No);
}

// All twelve values at every close, changed or not, in one save: a crash leaves the file with
// all of them or none, never the colours of one close with the names of another. When the
// save fails, nothing of it is stored.
void TCalc::FormClose() {
  Registry registry(application().settingsFile());
  registry.beginSave();
  registry.openKey(kColorsKey, true);
  registry.writeString("Color_1", Edit1.text());
  registry.writeString("Color_2", Edit2.text());
  registry.closeKey();

  registry.openKey(kScriptKey, true);
  registry.writeString("VarName", Edit3.text());
  registry.writeString("Function", CheckBox1.checked() ? "True" : "False");
  registry.writeString("ObjName", Edit4.text());
  storeNumber(registry, "Interval", SpinEdit4);
  registry.writeString("FileName", SaveDialog1.fileName());
  storeNumber(registry, "Steps", SpinEdit1);
  registry.closeKey();

  registry.openKey(kPictureKey, true);
  registry.writeString("Orientation", RadioButton1.checked() ? "horizontal" : "vertical");
  storeNumber(registry, "Width", SpinEdit2);
  storeNumber(registry, "Height", SpinEdit3);
  registry.writeString("FileName", SavePictureDialog1.fileName());
  registry.closeKey();

  const GradientOptions& options = gradientOptions;
  if (gradientChoicesKept || !options.isClassic() || GlatterVerlauf1.checked() ||
      Dithering1.checked()) {
    registry.openKey(kGradientKey, true);
    for (const SpaceName& entry : kSpaceNames) {
      if (entry.space == options.space) {
        registry.writeString("Space", entry.name);
      }
    }
    registry.writeString("Smooth", GlatterVerlauf1.checked() ? "True" : "False");
    registry.writeString("Dither", Dithering1.checked() ? "True" : "False");
    registry.writeString("Stops", storedStops(options.stops));
  }
  registry.free();
}

}  // namespace tintaro
