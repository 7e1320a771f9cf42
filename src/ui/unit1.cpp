#include "ui/unit1.h"

namespace tintaro {

TCalc::TCalc(Application& application) : Form(application) {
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

  // The function options start switched off.
  Edit4.setEnabled(false);
  Edit4.setColor(clBtnFace);
  SpinEdit4.setEnabled(false);
  SpinEdit4.setColor(clBtnFace);
  GroupBox5.setCaption(std::string(kFunctionOffCaption));

  RadioButton1.setPartner(RadioButton2);
  RadioButton2.setPartner(RadioButton1);
  RadioButton1.check();

  Panel1.setColor(clBlack);
  Panel2.setColor(clBlack);

  BitBtn1.setCaption("&Start");
  BitBtn2.setCaption("Speichern");
  BitBtn2.setEnabled(false);
  BitBtn3.setCaption("Speichern");
  BitBtn3.setEnabled(false);

  Memo1.setEnabled(false);
  Memo1.setColor(clBtnFace);
}

}  // namespace tintaro
