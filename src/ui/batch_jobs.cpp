#include "ui/batch_jobs.h"

#include <string>
#include <string_view>

#include "output/picture_type.h"
#include "platform/base/ascii.h"
#include "platform/base/errors.h"
#include "platform/base/int_conversion.h"
#include "ui/command_line_usage.h"
#include "ui/css_job.h"
#include "ui/job_options.h"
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

}  // namespace

bool isCssJob(const CommandLine& args) {
  return hasColourCodes(args) && nameContains(args, ".css") && !nameContains(args, ".jpg") &&
         !nameContains(args, ".js") && hasOrientation(args);
}

namespace {

// A name that makes both a PNG and a stylesheet gets what its last one of the two names.
bool cssNamedLast(const CommandLine& args) {
  const std::string name = asciiLowerCase(args.paramStr(3));
  return isCssJob(args) && name.rfind(".css") > name.rfind(".png");
}

void runGeneration(TCalc& calc, BatchJob batchMode) {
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
  runGeneration(calc, BatchJob::Picture);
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
  runGeneration(calc, BatchJob::Script);
}

}  // namespace

// Smoothness is a picture's; the dither is lost in a JPEG's compression, and a stylesheet
// is drawn smooth by the browser anyway.
std::string pictureModeMismatch(const JobOptions& options) {
  const CommandLine& args = options.arguments;
  if (options.pictureMode == PictureMode::Table) {
    return {};
  }
  if (isScriptJob(args)) {
    return options.pictureModeArgument + " gilt nur für Bilder, nicht für ein Script";
  }
  if (options.pictureMode != PictureMode::Dithered) {
    return {};
  }
  if (isImageJob(args)) {
    return options.pictureModeArgument +
           " gilt nur für PNG-Bilder: die JPEG-Kompression verwischt das Dithering";
  }
  if (isCssJob(args) && (!isPngJob(args) || cssNamedLast(args))) {
    return options.pictureModeArgument +
           " gilt nur für PNG-Bilder: den Verlauf eines Stylesheets zeichnet der Browser";
  }
  return {};
}

bool formsJob(const CommandLine& commandLine) {
  const JobOptions options = takeJobOptions(commandLine);
  const CommandLine& args = options.arguments;
  return options.error.empty() && pictureModeMismatch(options).empty() &&
         (isImageJob(args) || isScriptJob(args) || isPngJob(args) || isCssJob(args));
}

namespace {

// What a job says when it ends on an error in its options: the error, then how the command line
// is used. Options are never meant for the window, so this goes where a job's errors go.
CommandLineOutcome reportOptionError(TCalc& calc, const std::string& error) {
  MessageService& messages = calc.application().messages();
  messages.showErrorReport(calc.application().title(), error);
  messages.showErrorBox(kCommandLineUsage);
  return CommandLineOutcome::UsageShown;
}

}  // namespace

CommandLineOutcome examineCommandLine(TCalc& calc) {
  // The options come first and are taken out; the jobs are recognised from what follows.
  const JobOptions options = takeJobOptions(calc.application().commandLine());
  if (!options.error.empty()) {
    return reportOptionError(calc, options.error);
  }
  const CommandLine& args = options.arguments;
  if (args.paramStr(1).empty() && !options.given) {
    return CommandLineOutcome::NoArguments;
  }
  if (const std::string mismatch = pictureModeMismatch(options); !mismatch.empty()) {
    return reportOptionError(calc, mismatch);
  }
  // A command line with options never opens the window, so they reach a job or nothing. What
  // they name wins over the stored choices; what they leave out is as stored.
  if (options.spaceGiven) {
    calc.gradientOptions.space = options.gradient.space;
  }
  if (!options.gradient.stops.empty()) {
    calc.gradientOptions.stops = options.gradient.stops;
  }
  if (options.pictureMode != PictureMode::Table) {
    calc.pictureMode = options.pictureMode;
  }
  if (isImageJob(args)) {
    runImageJob(calc, args, PictureType::Jpeg);
    return CommandLineOutcome::JobPerformed;
  }
  if (isScriptJob(args)) {
    runScriptJob(calc, args);
    return CommandLineOutcome::JobPerformed;
  }
  if (isPngJob(args) && !cssNamedLast(args)) {
    runImageJob(calc, args, PictureType::Png);
    return CommandLineOutcome::JobPerformed;
  }
  if (isCssJob(args)) {
    runCssJob(calc, args);
    return CommandLineOutcome::JobPerformed;
  }
  if (options.given) {
    calc.application().messages().showErrorBox(std::string(kInvalidParameters) + "\n\n" +
                                               std::string(kCommandLineUsage));
  } else {
    calc.application().messages().showErrorBox(kUsageMessage);
  }
  return CommandLineOutcome::UsageShown;
}

}  // namespace tintaro
