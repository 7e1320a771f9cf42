/*
 * TCalc's constructor lays out the controls, binds each control's event to its handler, and then
 * sets the state the form starts in: the function options off and greyed, the horizontal button
 * checked, black swatches, and BitBtn2, BitBtn3 and the output area disabled.
 */
#include "ui/unit1.h"

#include "ui/stop_entries.h"

namespace tintaro {

TCalc::TCalc(Application& application) : Form(application) {
  layOut();

  onClose = [this] { FormClose(); };
  onCloseFailed = [this] { return FormCloseFailed(); };
  Edit1.onChange = [this] { Edit1Change(); };
  Edit2.onChange = [this] { Edit2Change(); };
  Edit3.onChange = [this] { Edit3Change(); };
  SpinEdit1.onChange = [this] { SpinEdit1Change(); };
  Edit4.onChange = [this] { Edit4Change(); };
  SpinEdit4.onChange = [this] { SpinEdit4Change(); };
  CheckBox1.onClick = [this] { CheckBox1Click(); };
  RadioButton1.onClick = [this] { RadioButton1Click(); };
  RadioButton2.onClick = [this] { RadioButton2Click(); };
  BitBtn1.onClick = [this] { BitBtn1Click(); };
  SaveDialog1.onCanClose = [this] { SaveDialog1CanClose(); };
  SavePictureDialog1.onCanClose = [this] { SavePictureDialog1CanClose(); };

  // One handler serves the colour edit and its swatch.
  Edit1.onDblClick = [this] { Edit1DblClick(); };
  // Clicking a swatch panel does the same as double-clicking its colour edit.
  Panel1.onClick = [this] { Edit1DblClick(); };
  Edit2.onDblClick = [this] { Edit2DblClick(); };
  Panel2.onClick = [this] { Edit2DblClick(); };
  ColorDialog1.onClose = [this] { ColorDialog1Close(); };
  Timer1.onTimer = [this] { Timer1Timer(); };

  BitBtn6.onClick = [this] { BitBtn6Click(); };
  BitBtn2.onClick = [this] { BitBtn2Click(); };
  BitBtn3.onClick = [this] { BitBtn3Click(); };
  BitBtn4.onClick = [this] { BitBtn4Click(); };
  // The Help button, F1 and the hidden menu item all open the help.
  BitBtn5.onClick = [this] { Hilfe1Click(); };
  Hilfe1.onClick = [this] { Hilfe1Click(); };

  sRGB1.onClick = [this] { sRGB1Click(); };
  OKLab1.onClick = [this] { OKLab1Click(); };
  OKLCH1.onClick = [this] { OKLCH1Click(); };
  Farbstopps1.onClick = [this] { Farbstopps1Click(); };
  GlatterVerlauf1.onClick = [this] { GlatterVerlauf1Click(); };
  Dithering1.onClick = [this] { Dithering1Click(); };
  CSS1.onClick = [this] { CSS1Click(); };
  JavaScript1.onClick = [this] { JavaScript1Click(); };
  Farbcodes1.onClick = [this] { Farbcodes1Click(); };
  AlsCSSspeichern1.onClick = [this] { AlsCSSspeichern1Click(); };
  SaveDialog2.onCanClose = [this] { SaveDialog2CanClose(); };
  // The check converts the entries only so that stopsFromEntries can throw StopEntryError for the
  // first wrong entry; the stops it returns are dropped, and Farbstopps1Click converts again after
  // OK.
  StopListDialog1.onCheck = [](const std::vector<StopListEntry>& entries) {
    stopsFromEntries(entries);
  };

  // The function options start switched off.
  Edit4.setEnabled(false);
  // Each function option is both disabled and greyed with the button face colour.
  Edit4.setColor(clBtnFace);
  SpinEdit4.setEnabled(false);
  SpinEdit4.setColor(clBtnFace);

  // Each button names the other as its partner before RadioButton1 is checked, so the pair starts
  // horizontal.
  RadioButton1.setPartner(RadioButton2);
  RadioButton2.setPartner(RadioButton1);
  RadioButton1.check();

  Panel1.setColor(clBlack);
  Panel2.setColor(clBlack);

  BitBtn2.setEnabled(false);
  BitBtn3.setEnabled(false);

  // The output area is both disabled and greyed, as the function options are.
  Memo1.setEnabled(false);
  Memo1.setColor(clBtnFace);
}

}  // namespace tintaro
