#include <string>

#include "ui/unit1.h"

namespace tintaro {

// Start comes first, so a code that does not convert still enables it; the swatch then keeps
// its colour.
void TCalc::Edit1Change() {
  BitBtn1.setEnabled(true);
  Panel1.setColor(HTML2Color(Edit1.text()));
}

void TCalc::Edit2Change() {
  BitBtn1.setEnabled(true);
  Panel2.setColor(HTML2Color(Edit2.text()));
}

void TCalc::Edit3Change() {
  BitBtn1.setEnabled(true);
}
void TCalc::SpinEdit1Change() {
  BitBtn1.setEnabled(true);
}
void TCalc::Edit4Change() {
  BitBtn1.setEnabled(true);
}
void TCalc::SpinEdit4Change() {
  BitBtn1.setEnabled(true);
}

void TCalc::CheckBox1Click() {
  BitBtn1.setEnabled(true);
  const bool on = CheckBox1.checked();
  GroupBox5.setCaption(std::string(on ? kFunctionOnCaption : kFunctionOffCaption));
  const TColor color = on ? clWindow : clBtnFace;
  Edit4.setColor(color);
  Edit4.setEnabled(on);
  SpinEdit4.setColor(color);
  SpinEdit4.setEnabled(on);
}

// The flag makes the exchange of width and height happen once per real change of
// orientation; the spin edits clamp what they receive, so a height below 3 becomes width 3.
void TCalc::RadioButton1Click() {
  if (OrientationFlag != Orientation::Vertical) {
    return;
  }
  OrientationFlag = Orientation::Horizontal;
  const auto w = SpinEdit2.value();
  const auto h = SpinEdit3.value();
  SpinEdit2.setValue(h);
  SpinEdit3.setValue(w);
}

void TCalc::RadioButton2Click() {
  if (OrientationFlag != Orientation::Horizontal) {
    return;
  }
  OrientationFlag = Orientation::Vertical;
  const auto h = SpinEdit3.value();
  const auto w = SpinEdit2.value();
  SpinEdit3.setValue(w);
  SpinEdit2.setValue(h);
}

}  // namespace tintaro
