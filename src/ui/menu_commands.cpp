#include <string>

#include "gradient/gradient_table.h"
#include "output/css_text.h"
#include "output/extension_rule.h"
#include "output/script_text.h"
#include "platform/system/safe_file.h"
#include "ui/css_job.h"
#include "ui/overwrite_question.h"
#include "ui/stop_entries.h"
#include "ui/unit1.h"

namespace tintaro {
namespace {

// The stylesheet that "Kopieren" puts on the clipboard is the one the stylesheet job writes
// for a file of this name.
constexpr std::string_view kCopiedCssFile = "verlauf.css";

}  // namespace

// A choice of the menu is an input of the next Start, as a colour code is.
void TCalc::chooseSpace(BlendSpace space) {
  gradientOptions.space = space;
  gradientChoicesKept = true;
  BitBtn1.setEnabled(true);
}

void TCalc::sRGB1Click() {
  chooseSpace(BlendSpace::Srgb);
}

void TCalc::OKLab1Click() {
  chooseSpace(BlendSpace::Oklab);
}

void TCalc::OKLCH1Click() {
  chooseSpace(BlendSpace::Oklch);
}

// Dithering makes the picture smooth as well, as the command line's --dither does.
void TCalc::choosePictureMode() {
  pictureMode = Dithering1.checked()        ? PictureMode::Dithered
                : GlatterVerlauf1.checked() ? PictureMode::Smooth
                                            : PictureMode::Table;
  gradientChoicesKept = true;
  BitBtn1.setEnabled(true);
}

void TCalc::GlatterVerlauf1Click() {
  choosePictureMode();
}

void TCalc::Dithering1Click() {
  choosePictureMode();
}

// The dialog edits the stops as texts; OK has checked them all, so they convert. Only a list
// that reads differently counts as a change.
void TCalc::Farbstopps1Click() {
  const std::vector<StopListEntry> before = entriesFromStops(gradientOptions.stops);
  StopListDialog1.setEntries(before);
  if (!StopListDialog1.execute()) {
    return;
  }
  std::vector<ColorStop> stops = stopsFromEntries(StopListDialog1.entries());
  if (entriesFromStops(stops) == before) {
    return;
  }
  gradientOptions.stops = std::move(stops);
  gradientChoicesKept = true;
  BitBtn1.setEnabled(true);
}

void TCalc::copyToClipboard(const std::string& text) {
  if (Clipboard* clipboard = application().clipboard(); clipboard != nullptr) {
    clipboard->setText(text);
  }
}

void TCalc::CSS1Click() {
  copyToClipboard(stylesheetText(*this, cssClassName(kCopiedCssFile), RadioButton2.checked()));
}

// The output area as it stands, user edits included, with the line ends of this desktop.
void TCalc::JavaScript1Click() {
  std::string text;
  for (const std::string& line : Memo1.lines()) {
    text += line;
    text += '\n';
  }
  copyToClipboard(text);
}

// The codes that a Start would put into the array, in the colours the preview shows them.
void TCalc::Farbcodes1Click() {
  const GradientTable table = buildGradientTable(Edit1.text(), Edit2.text(), gradientOptions);
  std::string text;
  for (const int index : selectScriptIndices(SpinEdit1.value())) {
    text += '#' + Color2HTML(HTML2Color(table.entry(index))) + '\n';
  }
  copyToClipboard(text);
}

// The file is written from the dialog's can-close handler, so the result is of no interest.
void TCalc::AlsCSSspeichern1Click() {
  SaveDialog2.execute();
}

// The class takes its name from the file, as in the stylesheet job.
void TCalc::SaveDialog2Run() {
  const std::string fileName = withExtension(SaveDialog2.fileName(), {".css"}, ".css");
  if (!mayReplace(application().messages(), fileName)) {
    return;
  }
  replaceFile(fileName, stylesheetText(*this, cssClassName(fileName), RadioButton2.checked()));
}

void TCalc::SaveDialog2CanClose() {
  application().dispatch([this] { SaveDialog2Run(); });
}

}  // namespace tintaro
