/*
 * Splits the leading options off a job's command line into a JobOptions. takeJobOptions builds an
 * OptionReader over the arguments as typed, and read walks them from argument 1, handing each
 * option to the reader for its kind, which fills the gradient, the picture mode or the error. The
 * reader's three flags refuse a space or flag given twice, and the first error ends the walk. What
 * is left, with the program name first, becomes the command line the job sees.
 */
#include "ui/job_options.h"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/ascii.h"
#include "platform/base/int_conversion.h"
#include "ui/stop_entries.h"

namespace tintaro {
namespace {

// readOption compares these names with the text before any '='; a name that matches none of them
// is an error, not an ordinary argument.
constexpr std::string_view kSpaceOption = "--in";
constexpr std::string_view kStopOption = "--stop";
constexpr std::string_view kSmoothOption = "--smooth";
constexpr std::string_view kDitherOption = "--dither";

// An argument by its number and text, as an error names it.
std::string argumentName(std::size_t index, std::string_view text) {
  // Arguments are counted as typed, with 0 as the program, so argumentName(2, "oklab") gives
  // Argument 2 'oklab'.
  return "Argument " + intToStr(static_cast<std::int64_t>(index)) + " '" + std::string(text) + "'";
}

// The name is matched in any ASCII case, so "OkLab" gives Oklab; an unknown name gives nullopt,
// which readSpace reports.
std::optional<BlendSpace> parseSpace(std::string_view text) {
  const std::string name = asciiLowerCase(text);
  if (name == "srgb") {
    return BlendSpace::Srgb;
  }
  if (name == "oklab") {
    return BlendSpace::Oklab;
  }
  if (name == "oklch") {
    return BlendSpace::Oklch;
  }
  return std::nullopt;
}

// Reads the options one by one; the first error ends the reading.
class OptionReader {
 public:
  // The reader holds only a reference to the typed arguments, so it must not outlive the command
  // line; takeJobOptions creates and uses it within one call.
  explicit OptionReader(const CommandLine& commandLine) : m_args(commandLine.typedArguments()) {}

  static bool isOption(std::string_view argument) { return argument.starts_with("--"); }

  // The options are read from the arguments as typed, so that an empty value is seen and an
  // error counts the arguments as the user does; an empty argument between options is passed
  // over, as the job passes over empty arguments.
  JobOptions read() {
    // Example: prog --in oklab "" --stop=FF0000@50 000000 FFFFFF. --in takes argument 2 and
    // returns 3, nextGiven skips the empty 3 to 4, --stop carries its value and returns 5, and
    // 000000 ends the loop, leaving prog 000000 FFFFFF.
    JobOptions options;
    std::size_t index = nextGiven(1);
    options.given = isOption(typed(index));
    while (options.error.empty() && isOption(typed(index))) {
      index = nextGiven(readOption(index, options));
    }
    std::vector<std::string> rest{typed(0)};
    for (std::size_t i = index; i < m_args.size(); ++i) {
      rest.push_back(m_args[i]);
    }
    options.arguments = CommandLine(std::move(rest));
    return options;
  }

 private:
  const std::string& typed(std::size_t index) const {
    // Static so that the reference returned for an index past the end stays valid; being empty, it
    // is never an option and so ends the loop.
    static const std::string empty;
    return index < m_args.size() ? m_args[index] : empty;
  }

  std::size_t nextGiven(std::size_t index) const {
    while (index < m_args.size() && m_args[index].empty()) {
      ++index;
    }
    return index;
  }

  // Reads the option at `index` and returns the index after it and its value.
  std::size_t readOption(std::size_t index, JobOptions& options) {
    const std::string& argument = typed(index);
    const std::size_t equals = argument.find('=');
    const std::string_view name = std::string_view(argument).substr(0, equals);
    if (name == kSmoothOption || name == kDitherOption) {
      readPictureMode(name, index, equals != std::string::npos, options);
      return index + 1;
    }
    if (name != kSpaceOption && name != kStopOption) {
      options.error =
          argumentName(index, argument) + " ist keine Option (--in, --stop, --smooth, --dither)";
      return index;
    }
    std::size_t valueIndex = index;
    std::string_view value;
    if (equals != std::string::npos) {
      value = std::string_view(argument).substr(equals + 1);
    } else if (index + 1 < m_args.size()) {
      valueIndex = index + 1;
      value = typed(valueIndex);
    }
    // This catches "--in=" with nothing after it, an empty next argument, and an option that is
    // the last argument.
    if (value.empty()) {
      options.error = argumentName(index, argument) +
                      (name == kSpaceOption ? " braucht einen Farbraum: srgb, oklab oder oklch"
                                            : " braucht einen Farbcode");
      return index;
    }
    if (name == kSpaceOption) {
      readSpace(value, index, valueIndex, options);
    } else {
      readStop(value, index, valueIndex, options);
    }
    // valueIndex equals index for NAME=VALUE and index + 1 otherwise, so the walk goes on after
    // the value.
    return valueIndex + 1;
  }

  // A flag without a value; --dither makes the picture smooth too.
  void readPictureMode(std::string_view name, std::size_t index, bool hasValue,
                       JobOptions& options) {
    const std::string& argument = typed(index);
    // Each flag has its own given bit, so a repeated flag is an error, but --smooth together with
    // --dither is not.
    bool& given = name == kSmoothOption ? m_smoothGiven : m_ditherGiven;
    if (hasValue) {
      options.error = argumentName(index, argument) + " nimmt keinen Wert";
      return;
    }
    if (given) {
      options.error = argumentName(index, argument) + " steht ein zweites Mal da";
      return;
    }
    given = true;
    // Dithered wins in either order: --smooth only replaces the Table default, so with "--dither
    // --smooth" the mode stays Dithered and pictureModeArgument keeps naming --dither.
    if (name == kDitherOption) {
      options.pictureMode = PictureMode::Dithered;
      options.pictureModeArgument = argumentName(index, argument);
    } else if (options.pictureMode == PictureMode::Table) {
      options.pictureMode = PictureMode::Smooth;
      options.pictureModeArgument = argumentName(index, argument);
    }
  }

  void readSpace(std::string_view value, std::size_t index, std::size_t valueIndex,
                 JobOptions& options) {
    if (m_spaceGiven) {
      options.error = argumentName(index, typed(index)) + " gibt den Farbraum ein zweites Mal an";
      return;
    }
    const auto space = parseSpace(value);
    if (!space) {
      options.error = valueName(valueIndex) + " ist kein Farbraum: srgb, oklab oder oklch";
      return;
    }
    m_spaceGiven = true;
    options.spaceGiven = true;
    options.gradient.space = *space;
  }

  void readStop(std::string_view value, std::size_t index, std::size_t valueIndex,
                JobOptions& options) const {
    // The count is checked before the value, so a stop beyond kMaxExtraStops is refused even when
    // it is malformed.
    if (options.gradient.stops.size() >= static_cast<std::size_t>(kMaxExtraStops)) {
      options.error = argumentName(index, typed(index)) + " ist ein Farbstopp zu viel: höchstens " +
                      intToStr(kMaxExtraStops);
      return;
    }
    // Without '@' the whole value is the code, and the stop keeps no position.
    const std::size_t at = value.find('@');
    const auto color = parseStopCode(value.substr(0, at));
    if (!color) {
      options.error = valueName(valueIndex) + " ist kein Farbstopp: der Farbcode braucht sechs " +
                      "Hexadezimalziffern";
      return;
    }
    ColorStop stop{*color, std::nullopt};
    if (at != std::string_view::npos) {
      stop.position = parseStopPosition(value.substr(at + 1));
      if (!stop.position) {
        options.error =
            valueName(valueIndex) + " ist kein Farbstopp: die Position ist eine Zahl von 0 bis 100";
        return;
      }
    }
    options.gradient.stops.push_back(stop);
  }

  // The argument that holds an option's value, named only for an error.
  std::string valueName(std::size_t valueIndex) const {
    return argumentName(valueIndex, typed(valueIndex));
  }

  const std::vector<std::string>& m_args;
  bool m_spaceGiven = false;
  bool m_smoothGiven = false;
  bool m_ditherGiven = false;
};

}  // namespace

bool beginsWithOption(const CommandLine& commandLine) {
  return OptionReader::isOption(commandLine.paramStr(1));
}

JobOptions takeJobOptions(const CommandLine& commandLine) {
  return OptionReader(commandLine).read();
}

}  // namespace tintaro
