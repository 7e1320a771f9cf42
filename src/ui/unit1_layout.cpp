#include <string>

#include "ui/unit1.h"

namespace tintaro {
namespace {

// Labels, the bevel, images and swatches are never visited by the Tab key.
constexpr int kNoTabOrder = -1;

struct Place {
  const char* name;
  Control* parent;
  Bounds bounds;
  int tabOrder = kNoTabOrder;
  bool tabStop = false;
  std::string caption = {};
  Glyph glyph = {};
};

void place(Control& control, const Place& p) {
  control.setName(p.name);
  control.setParent(p.parent);
  control.setBounds(p.bounds);
  control.setTabOrder(p.tabOrder);
  control.setTabStop(p.tabStop);
  control.setCaption(p.caption);
  control.setGlyph(p.glyph);
}

void placeLabel(Label& label, const Place& p, Control* focusControl) {
  place(label, p);
  label.setFocusControl(focusControl);
}

}  // namespace

// The window as designed, in design pixels for a window font 13 pixels high. Positions are
// relative to the parent's client area; labels carry the widths of their captions.
void TCalc::layOut() {
  setCaption("Tintaro - Farbverlaufsrechner");
  setPosition(207, 113);
  // Condensed DejaVu at 11 pixels has the 13-pixel text height the layout was designed for.
  setFont("DejaVu Sans Condensed", 11);
  setFixedFont("Liberation Mono", 11);
  setIcon("tintaro.xpm");

  place(GroupBox4, {"GroupBox4", nullptr, {0, 0, 289, 65}, 0, false, "Farbrechner"});
  place(GroupBox6,
        {"GroupBox6", nullptr, {0, 65, 289, 63}, 5, false, "Vorschaubild (nur Horizontalverlauf)"});
  place(GroupBox5,
        {"GroupBox5", nullptr, {0, 129, 289, 208}, 1, false, std::string(kFunctionOffCaption)});
  place(GroupBox1, {"GroupBox1", nullptr, {296, 0, 129, 196}, 2, false, "Farbverlaufsbild"});
  place(GroupBox2, {"GroupBox2", nullptr, {296, 197, 129, 55}, 3, false, "JavaScript-Datei"});
  place(GroupBox3, {"GroupBox3", nullptr, {296, 253, 129, 84}, 4, false});

  place(Image3, {"Image3", nullptr, {144, 45, 256, 25}});
  place(Image2, {"Image2", nullptr, {144, 77, 256, 25}});

  GroupBox* box = &GroupBox4;
  placeLabel(Label1, {"Label1", box, {16, 16, 39, 13}, kNoTabOrder, false, "Farbe &1:"}, &Edit1);
  place(Edit1, {"Edit1", box, {16, 32, 57, 21}, 0, true});
  place(Panel1, {"Panel1", box, {72, 32, 9, 9}});
  Panel1.setAccessibleName("Farbe 1 wählen");
  place(BitBtn6, {"BitBtn6", box, {85, 35, 33, 17}, 1, true, "", {"swap.xpm", 1}});
  BitBtn6.setAccessibleName("Farben tauschen");
  placeLabel(Label2, {"Label2", box, {120, 16, 39, 13}, kNoTabOrder, false, "Farbe &2:"}, &Edit2);
  place(Edit2, {"Edit2", box, {120, 32, 57, 21}, 2, true});
  place(Panel2, {"Panel2", box, {176, 32, 9, 9}});
  Panel2.setAccessibleName("Farbe 2 wählen");
  place(BitBtn1, {"BitBtn1", box, {200, 30, 73, 25}, 3, true, "&Start", {"retry.xpm", 2}});

  box = &GroupBox6;
  place(Bevel1, {"Bevel1", box, {15, 23, 258, 27}});
  place(Image1, {"Image1", box, {16, 24, 256, 25}});
  Image1.setAccessibleName("Vorschaubild");
  Image1.setAccessibleDescription(
      "Der Farbverlauf des letzten Starts, von Farbe 1 links bis Farbe 2 rechts");
  place(Image4, {"Image4", box, {8, 23, 25, 256}});

  box = &GroupBox5;
  placeLabel(Label3, {"Label3", box, {16, 16, 73, 13}, kNoTabOrder, false, "Variablen&name:"},
             &Edit3);
  place(Edit3, {"Edit3", box, {16, 32, 185, 21}, 0, true});
  placeLabel(Label4, {"Label4", box, {208, 16, 34, 13}, kNoTabOrder, false, "S&tufen:"},
             &SpinEdit1);
  place(SpinEdit1, {"SpinEdit1", box, {208, 32, 65, 22}, 1, true});
  place(CheckBox1,
        {"CheckBox1", box, {16, 56, 209, 17}, 2, true, "&Farbänderungsfunktion erstellen"});
  placeLabel(Label5,
             {"Label5", box, {16, 75, 129, 13}, kNoTabOrder, false, "Be&zugsobjekt+Eigenschaft:"},
             &Edit4);
  place(Edit4, {"Edit4", box, {16, 91, 185, 21}, 3, true});
  // Never reached by its accelerator: the Help button's group box is made first.
  placeLabel(Label9, {"Label9", box, {208, 75, 57, 13}, kNoTabOrder, false, "&Interval (ms)"},
             &SpinEdit4);
  place(SpinEdit4, {"SpinEdit4", box, {208, 91, 65, 22}, 4, true});
  place(Memo1, {"Memo1", box, {16, 120, 257, 81}, 5, true});
  Memo1.setFont(FontKind::FixedPitch);
  // The output area starts empty and disabled: the placeholder text it is made with is
  // cleared by the creation handler before anyone sees it.
  Memo1.setFontWaitsForUse(true);

  box = &GroupBox1;
  placeLabel(Label8, {"Label8", box, {16, 16, 59, 13}, kNoTabOrder, false, "Ausrichtung:"},
             nullptr);
  // Both are tab stops; the Tab key passes the unchecked one by.
  place(RadioButton1, {"RadioButton1", box, {16, 32, 105, 17}, 0, true, "H&orizontalverlauf"});
  place(RadioButton2, {"RadioButton2", box, {16, 48, 105, 17}, 1, true, "&Vertikalverlauf"});
  placeLabel(Label6, {"Label6", box, {16, 70, 30, 13}, kNoTabOrder, false, "&Breite:"}, &SpinEdit2);
  place(SpinEdit2, {"SpinEdit2", box, {16, 85, 97, 22}, 2, true});
  placeLabel(Label7, {"Label7", box, {16, 112, 29, 13}, kNoTabOrder, false, "&Höhe:"}, &SpinEdit3);
  place(SpinEdit3, {"SpinEdit3", box, {16, 127, 97, 22}, 3, true});
  place(BitBtn2,
        {"BitBtn2", box, {16, 161, 97, 25}, 4, true, "Speichern", {"save_picture.xpm", 2}});
  // Both Save buttons show the same caption; a screen reader tells them apart.
  BitBtn2.setAccessibleName("Bild speichern");

  place(BitBtn3,
        {"BitBtn3", &GroupBox2, {16, 20, 97, 25}, 0, true, "Speichern", {"save_script.xpm", 2}});
  BitBtn3.setAccessibleName("Script speichern");

  box = &GroupBox3;
  place(BitBtn5, {"BitBtn5", box, {16, 16, 97, 25}, 0, true, "   H&ilfe   ", {"help.xpm", 2}});
  place(BitBtn4, {"BitBtn4", box, {16, 49, 97, 25}, 1, true, "B&eenden", {"abort.xpm", 2}});

  layOutMenu();
}

}  // namespace tintaro
