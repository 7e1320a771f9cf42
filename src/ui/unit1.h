#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "gradient/color_codes.h"
#include "gradient/gradient_stops.h"
#include "output/smooth_picture.h"
#include "output/strip_picture.h"
#include "platform/controls/application.h"
#include "platform/controls/bevel.h"
#include "platform/controls/control.h"
#include "platform/controls/dialogs.h"
#include "platform/controls/edits.h"
#include "platform/controls/form.h"
#include "platform/controls/image_control.h"
#include "platform/controls/label.h"
#include "platform/controls/memo.h"
#include "platform/controls/menu.h"
#include "platform/controls/stop_list_dialog.h"
#include "platform/controls/timer.h"
#include "platform/controls/toggles.h"

namespace tintaro {

inline constexpr std::string_view kFunctionOffCaption = "JavaScript (Array)";
inline constexpr std::string_view kFunctionOnCaption = "JavaScript (Array + Farbänderungsfunktion)";
inline constexpr std::string_view kScriptFilter = "JavaScript-Dateien (*.js)|*.js";
inline constexpr std::string_view kPictureFilter =
    "JPEG-Grafikdatei (*.jpg)|*.jpg;*.jpeg|Bitmap (*.bmp)|*.bmp|PNG-Grafik (*.png)|*.png";
inline constexpr std::string_view kCssFilter = "CSS-Stylesheet (*.css)|*.css";
inline constexpr int kHelpKey = kKeyF1;

// What a generation run does once it has drawn: nothing for the window's own run, or the export
// of a command-line job. The stylesheet job writes its file itself after the run, so no export
// answers to it.
enum class BatchJob { None, Picture, Script, Stylesheet };

// The colour edit that a colour pick writes back to.
enum class PickedEdit { Edit1, Edit2 };

// The main window. Every job parameter lives in one of its controls; the handlers read them,
// call the computations and write the results back. The methods are defined here in ui/, a
// file per concern: the start-up, the layout, the input handlers, the colour pick, the
// window's commands, the generation run, each export and the settings.
class Registry;

class TCalc : public Form {
 public:
  explicit TCalc(Application& application);

  // The group boxes come first, in this order: when two captions share an accelerator, the
  // one in the group box made first takes the key (Help before the interval field).
  GroupBox GroupBox1{*this};
  GroupBox GroupBox2{*this};
  GroupBox GroupBox3{*this};
  GroupBox GroupBox4{*this};
  GroupBox GroupBox6{*this};
  GroupBox GroupBox5{*this};

  // Hidden drawing surfaces directly on the window: the export picture and the scratch tile.
  ImageControl Image3{*this, 256, 25, false};
  ImageControl Image2{*this, 256, 25, false};

  // "Farbrechner": the two colour codes with their swatches, swap and Start.
  Label Label1{*this};
  TextEdit Edit1{*this, "000000", 6};
  Panel Panel1{*this};
  Button BitBtn6{*this};
  Label Label2{*this};
  TextEdit Edit2{*this, "000000", 6};
  Panel Panel2{*this};
  Button BitBtn1{*this};

  // The preview: the horizontal strip in its frame and the hidden vertical strip.
  Bevel Bevel1{*this};
  ImageControl Image1{*this, 256, 25, true};
  ImageControl Image4{*this, 25, 256, false};

  // The script options and the output area.
  Label Label3{*this};
  TextEdit Edit3{*this, "Colors"};
  Label Label4{*this};
  SpinEdit SpinEdit1{*this, 3, 256, 25};
  CheckBox CheckBox1{*this};
  Label Label5{*this};
  TextEdit Edit4{*this, "document.bgColor"};
  Label Label9{*this};
  SpinEdit SpinEdit4{*this, 1, 99999, 1};
  Memo Memo1{*this, {"Memo1"}};

  // The picture options and the picture's Save button.
  Label Label8{*this};
  RadioButton RadioButton1{*this};
  RadioButton RadioButton2{*this};
  Label Label6{*this};
  SpinEdit SpinEdit2{*this, 3, 9999, 220};
  Label Label7{*this};
  SpinEdit SpinEdit3{*this, 1, 9999, 1};
  Button BitBtn2{*this};

  // The script's Save button; Help and Exit.
  Button BitBtn3{*this};
  Button BitBtn5{*this};
  Button BitBtn4{*this};

  // Components without a place on the window.
  ColorDialog ColorDialog1{*this};
  Timer Timer1{*this, 100};
  SaveDialog SaveDialog1{*this, std::string(kScriptFilter)};
  SaveDialog SavePictureDialog1{*this, std::string(kPictureFilter), true};
  SaveDialog SaveDialog2{*this, std::string(kCssFilter)};
  StopListDialog StopListDialog1{*this, static_cast<std::size_t>(kMaxExtraStops)};

  // The window's popup menu: how the gradient is mixed and drawn, copies and the stylesheet,
  // and the hidden item that only carries F1.
  MenuItem Farbraum1;
  MenuItem sRGB1;
  MenuItem OKLab1;
  MenuItem OKLCH1;
  MenuItem Farbstopps1;
  MenuItem GlatterVerlauf1;
  MenuItem Dithering1;
  MenuItem N1;
  MenuItem Kopieren1;
  MenuItem CSS1;
  MenuItem JavaScript1;
  MenuItem Farbcodes1;
  MenuItem AlsCSSspeichern1;
  MenuItem Hilfe1;

  // State shared between handlers; kept with the one form rather than beside it.
  BatchJob BatchMode = BatchJob::None;
  PickedEdit PickTarget = PickedEdit::Edit1;
  // The orientation the width and height fields were last exchanged for.
  Orientation OrientationFlag = Orientation::Horizontal;
  // The blend space and colour stops of the next Start: the menu's choices, or what a job's
  // options ask for.
  GradientOptions gradientOptions;
  // How a saved picture is made from the gradient; a JPEG is never dithered.
  PictureMode pictureMode = PictureMode::Table;
  // Whether the menu's choices go into the settings at close: once they were stored or set,
  // so that a user who never touches them keeps the settings file as it always was.
  bool gradientChoicesKept = false;
  // The gradient that the last Start drew, for pictures made from it rather than its table.
  std::vector<PlacedStop> drawnStops;
  BlendSpace drawnSpace = BlendSpace::Srgb;

  // Start-up: clears the output area, loads the stored settings and examines the command
  // line. An error of the load leaves it only after the command line has had its turn.
  void FormCreate();
  // The close handler: stores the settings.
  void FormClose();
  // After the close handler failed: whether the window closes without its settings.
  bool FormCloseFailed();
  // Applies the stored settings to the controls, in the order the handlers need.
  void loadSettings();
  // The popup menu's choices, from their own key of the settings.
  void loadGradientChoices(Registry& registry);

  // Input handlers.
  void Edit1Change();
  void Edit2Change();
  void Edit3Change();
  void SpinEdit1Change();
  void Edit4Change();
  void SpinEdit4Change();
  void CheckBox1Click();
  void RadioButton1Click();
  void RadioButton2Click();

  // The colour pick: a double click in a colour edit or a click on its swatch opens the
  // colour dialog; the chosen colour reaches the edit at the timer's tick.
  void Edit1DblClick();
  void Edit2DblClick();
  void ColorDialog1Close();
  void Timer1Timer();

  // The window's commands: swap, the two Save buttons, Exit and Help.
  void BitBtn6Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void Hilfe1Click();

  // The popup menu's choices and commands.
  void sRGB1Click();
  void OKLab1Click();
  void OKLCH1Click();
  void Farbstopps1Click();
  void GlatterVerlauf1Click();
  void Dithering1Click();
  void CSS1Click();
  void JavaScript1Click();
  void Farbcodes1Click();
  void AlsCSSspeichern1Click();

  // The generation run behind the Start button.
  void BitBtn1Click();

  // The exports; the can-close handlers run them while the save dialog is still open.
  void SaveDialog1Run();
  void SaveDialog1CanClose();
  void SavePictureDialog1Run();
  void SavePictureDialog1CanClose();
  void SaveDialog2Run();
  void SaveDialog2CanClose();

  TColor HTML2Color(std::string_view code) const { return html2Color(code); }
  std::string Color2HTML(TColor color) const { return color2Html(color); }

 private:
  // Sets every presentation property of the window and its controls.
  void layOut();
  void layOutMenu();
  void chooseSpace(BlendSpace space);
  void choosePictureMode();
  void copyToClipboard(const std::string& text);
  void pickColor(PickedEdit target, const TextEdit& edit);
};

}  // namespace tintaro
