#pragma once

#include <string>
#include <string_view>

#include "gradient/color_codes.h"
#include "platform/application.h"
#include "platform/control.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/form.h"
#include "platform/image_control.h"
#include "platform/memo.h"
#include "platform/toggles.h"

namespace tintaro {

inline constexpr std::string_view kFunctionOffCaption = "JavaScript (Array)";
inline constexpr std::string_view kFunctionOnCaption = "JavaScript (Array + Farbänderungsfunktion)";
inline constexpr std::string_view kScriptFilter = "JavaScript-Dateien (*.js)|*.js";
inline constexpr std::string_view kPictureFilter =
    "JPEG-Grafikdatei (*.jpg)|*.jpg;*.jpeg|Bitmap (*.bmp)|*.bmp";

// The main window. Every job parameter lives in one of its controls; the handlers read them,
// call the computations and write the results back. The methods are defined here in ui/, a
// file per concern: the start-up, the input handlers, the generation run, each export.
class TCalc : public Form {
 public:
  explicit TCalc(Application& application);

  // Inputs: the job parameters.
  TextEdit Edit1{*this, "000000", 6};
  TextEdit Edit2{*this, "000000", 6};
  TextEdit Edit3{*this, "Colors"};
  SpinEdit SpinEdit1{*this, 3, 256, 25};
  CheckBox CheckBox1{*this};
  TextEdit Edit4{*this, "document.bgColor"};
  SpinEdit SpinEdit4{*this, 1, 99999, 1};
  RadioButton RadioButton1{*this};
  RadioButton RadioButton2{*this};
  SpinEdit SpinEdit2{*this, 3, 9999, 220};
  SpinEdit SpinEdit3{*this, 1, 9999, 1};
  SaveDialog SaveDialog1{std::string(kScriptFilter)};
  SaveDialog SavePictureDialog1{std::string(kPictureFilter)};

  // Display and output.
  Panel Panel1{*this};
  Panel Panel2{*this};
  GroupBox GroupBox5{*this};
  Memo Memo1{*this, {"Memo1"}};
  Button BitBtn1{*this};
  Button BitBtn2{*this};
  Button BitBtn3{*this};
  ImageControl Image1{*this, 256, 25, true};
  ImageControl Image4{*this, 25, 256, false};
  ImageControl Image2{*this, 256, 25, false};
  ImageControl Image3{*this, 256, 25, false};
  ColorDialog ColorDialog1;
  Timer Timer1{100};

  // State shared between handlers; kept with the one form rather than beside it.
  int BatchMode = 0;
  int PickTarget = 0;
  int OrientationFlag = 0;

  // Start-up: clears the output area and examines the command line.
  void FormCreate();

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

  // The generation run behind the Start button.
  void BitBtn1Click();

  // The exports; the can-close handlers run them while the save dialog is still open.
  void SaveDialog1Run();
  void SaveDialog1CanClose();
  void SavePictureDialog1Run();
  void SavePictureDialog1CanClose();

  TColor HTML2Color(std::string_view code) const { return html2Color(code); }
  std::string Color2HTML(TColor color) const { return color2Html(color); }
};

}  // namespace tintaro
