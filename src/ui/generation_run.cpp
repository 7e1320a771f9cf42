#include "gradient/gradient_table.h"
#include "output/script_text.h"
#include "ui/gradient_strips.h"
#include "ui/unit1.h"

namespace tintaro {

// The Start command: table, strips, script text, then the window is made ready for saving.
// A failing step ends the run with what the earlier steps did left in place.
void TCalc::BitBtn1Click() {
  Memo1.clear();
  const GradientTable table = buildGradientTable(Edit1.text(), Edit2.text(), gradientOptions);
  drawGradientStrips(table, Edit1.text(), {Image1, Image4, Image2});
  drawnStops =
      placeStops(tableColor(Edit1.text()), gradientOptions.stops, tableColor(Edit2.text()));
  drawnSpace = gradientOptions.space;

  // The step count is read only now, after the strips, like every script input.
  const ScriptOptions options{Edit3.text(), SpinEdit1.value(), CheckBox1.checked(),
                              CheckBox1.checked() ? Edit4.text() : std::string(),
                              CheckBox1.checked() ? SpinEdit4.value() : 0};
  for (auto& line : buildScriptLines(table, options)) {
    Memo1.append(std::move(line));
  }

  BitBtn2.setEnabled(true);
  BitBtn3.setEnabled(true);
  Memo1.setScrollBars(true);
  Memo1.setReadOnly(false);
  Memo1.setColor(clWindow);
  Memo1.setEnabled(true);
  // The output area's view moves its caret only when this selection changes, and the selection
  // is already empty at the start (the user's own caret moves do not change it): selecting the
  // first character and then nothing is a change, which puts the caret at the start of the new
  // text on every run.
  Memo1.setSelStart(0);
  Memo1.setSelLength(1);
  Memo1.setSelLength(0);
  BitBtn1.setEnabled(false);

  if (BatchMode == BatchJob::Picture) {
    SavePictureDialog1Run();
  }
  if (BatchMode == BatchJob::Script) {
    SaveDialog1Run();
  }
}

}  // namespace tintaro
