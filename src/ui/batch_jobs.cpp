#include "ui/batch_jobs.h"

#include <string>
#include <string_view>

#include "output/extension_rule.h"
#include "output/picture_type.h"
#include "platform/errors.h"
#include "platform/int_conversion.h"
#include "ui/unit1.h"

namespace tintaro {
namespace {

// A job's argument writes go on when the handler they run fails, each write by itself.
template <typename Write>
void ignoringErrors(Write&& write) {
  try {
    write();
  } catch (const PlatformError&) {
  }
}

// A number argument that does not convert leaves the field as it was.
void writeNumber(SpinEdit& field, const std::string& argument) {
  if (argument.empty()) {
    return;
  }
  if (const auto number = tryStrToInt(argument)) {
    ignoringErrors([&] { field.setValue(*number); });
  }
}

void writeColorCodes(TCalc& calc, const CommandLine& args) {
  ignoringErrors([&] { calc.Edit1.setText(args.paramStr(1)); });
  ignoringErrors([&] { calc.Edit2.setText(args.paramStr(2)); });
}

bool hasColourCodes(const CommandLine& args) {
  return args.paramStr(1).size() == 6 && args.paramStr(2).size() == 6;
}

bool hasOrientation(const CommandLine& args) {
  const std::string orientation = asciiLowerCase(args.paramStr(4));
  return orientation == "h" || orientation == "v";
}

bool nameContains(const CommandLine& args, std::string_view part) {
  return asciiLowerCase(args.paramStr(3)).find(part) != std::string::npos;
}

bool isImageJob(const CommandLine& args) {
  return hasColourCodes(args) && nameContains(args, ".jpg") && hasOrientation(args);
}

bool isScriptJob(const CommandLine& args) {
  return hasColourCodes(args) && nameContains(args, ".js");
}

// Only names that form neither job above make a PNG: every command line that worked before
// PNG pictures existed still does the same.
bool isPngJob(const CommandLine& args) {
  return hasColourCodes(args) && nameContains(args, ".png") && !nameContains(args, ".jpg") &&
         !nameContains(args, ".js") && hasOrientation(args);
}

void runGeneration(TCalc& calc, int batchMode) {
  calc.BatchMode = batchMode;
  try {
    calc.BitBtn1Click();
  } catch (const std::exception& error) {
    calc.application().showException(error);
  }
}

// The picture's type is the picture save dialog's filter entry, which a job never opens.
void runImageJob(TCalc& calc, const CommandLine& args, PictureType type) {
  writeColorCodes(calc, args);
  calc.SavePictureDialog1.setFileName(args.paramStr(3));
  calc.SavePictureDialog1.setFilterIndex(type == PictureType::Png ? kPngFilterIndex
                                                                  : kJpegFilterIndex);
  if (asciiLowerCase(args.paramStr(4)) == "v") {
    calc.RadioButton2.check();
  } else {
    calc.RadioButton1.check();
  }
  writeNumber(calc.SpinEdit2, args.paramStr(5));
  writeNumber(calc.SpinEdit3, args.paramStr(6));
  runGeneration(calc, 1);
}

void runScriptJob(TCalc& calc, const CommandLine& args) {
  writeColorCodes(calc, args);
  calc.SaveDialog1.setFileName(args.paramStr(3));
  writeNumber(calc.SpinEdit1, args.paramStr(4));
  if (!args.paramStr(5).empty()) {
    calc.Edit3.setText(args.paramStr(5));
  }
  const std::string& property = args.paramStr(6);
  calc.CheckBox1.setChecked(!property.empty());
  if (!property.empty()) {
    calc.Edit4.setText(property);
  }
  writeNumber(calc.SpinEdit4, args.paramStr(7));
  runGeneration(calc, 2);
}

}  // namespace

bool formsJob(const CommandLine& args) {
  return isImageJob(args) || isScriptJob(args) || isPngJob(args);
}

CommandLineOutcome examineCommandLine(TCalc& calc) {
  const CommandLine& args = calc.application().commandLine();
  if (args.paramStr(1).empty()) {
    return CommandLineOutcome::NoArguments;
  }
  if (isImageJob(args)) {
    runImageJob(calc, args, PictureType::Jpeg);
    return CommandLineOutcome::JobPerformed;
  }
  if (isScriptJob(args)) {
    runScriptJob(calc, args);
    return CommandLineOutcome::JobPerformed;
  }
  if (isPngJob(args)) {
    runImageJob(calc, args, PictureType::Png);
    return CommandLineOutcome::JobPerformed;
  }
  calc.application().messages().showErrorBox(kUsageMessage);
  return CommandLineOutcome::UsageShown;
}

}  // namespace tintaro
