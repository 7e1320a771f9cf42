#include "ui/unit1.h"

namespace tintaro {

void TCalc::Edit1DblClick() {
  pickColor(PickedEdit::Edit1, Edit1);
}

void TCalc::Edit2DblClick() {
  pickColor(PickedEdit::Edit2, Edit2);
}

// The dialog's result is not looked at: after Cancel the colour is the edit's own, and the
// write-back then gives the code in its canonical form.
void TCalc::pickColor(PickedEdit target, const TextEdit& edit) {
  // A pick made again before the tick would otherwise let the tick write the new dialog's
  // starting colour and lose the earlier choice, so the pending write-back is done first.
  if (Timer1.enabled()) {
    Timer1.tick();
  }
  // Set first, so it holds even when the code does not convert.
  PickTarget = target;
  ColorDialog1.setColor(HTML2Color(edit.text()));
  ColorDialog1.execute();
}

// The dialog has not yet stored the chosen colour here; the timer takes it over once it has.
void TCalc::ColorDialog1Close() {
  Timer1.setEnabled(true);
}

// One write-back per close. An unchanged code runs no handler; a changed one repaints the
// swatch and enables Start.
void TCalc::Timer1Timer() {
  Timer1.setEnabled(false);
  const std::string code = Color2HTML(ColorDialog1.color());
  (PickTarget == PickedEdit::Edit2 ? Edit2 : Edit1).setText(code);
}

}  // namespace tintaro
