// The command-line examination on arbitrary arguments: the input is split at zero bytes, as
// the arguments of a process are. Whatever the arguments, the outcome agrees with the job
// they form, a failed job leaves no file, and a job that reports nothing leaves exactly its
// one complete file. Every file lands in a temporary folder made for the input: the third
// argument is taken as a name inside it, with its slashes replaced.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fuzz_check.h"
#include "output/picture_type.h"
#include "platform/base/ascii.h"
#include "platform/base/int_conversion.h"
#include "platform/base/message_service.h"
#include "platform/controls/application.h"
#include "platform/controls/command_line.h"
#include "ui/batch_jobs.h"
#include "ui/command_line_usage.h"
#include "ui/job_options.h"
#include "ui/unit1.h"

namespace tintaro::fuzz {
namespace {

// Large pictures are correct but slow to encode under the sanitizers; a job above this many
// pixels is left out, which keeps the run at hundreds of inputs a second.
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 18;

class RecordedMessages : public MessageService {
 public:
  void showErrorReport(std::string_view, std::string_view text) override {
    reports.emplace_back(text);
  }
  void showErrorBox(std::string_view text) override { errorBoxes.emplace_back(text); }
  // A job never asks; saying no would keep any file from being replaced.
  bool confirm(std::string_view, Answer) override {
    ++questions;
    return false;
  }

  std::vector<std::string> reports;
  std::vector<std::string> errorBoxes;
  int questions = 0;
};

// The folder the job of one input writes into, removed with everything in it at the end of
// the input, a broken property included. It lies under $TMPDIR, which the fuzz script points
// at a folder of its own.
class Sandbox {
 public:
  Sandbox() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tintaro-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    m_path = pattern;
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;
  ~Sandbox() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }

  const std::string& path() const { return m_path; }

  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

 private:
  std::string m_path;
};

std::vector<std::string> splitAtZeros(std::string_view input) {
  std::vector<std::string> arguments{"tintaro"};
  while (true) {
    const std::size_t end = input.find('\0');
    arguments.emplace_back(input.substr(0, end));
    if (end == std::string_view::npos) {
      return arguments;
    }
    input.remove_prefix(end + 1);
  }
}

// Puts the file name (the third argument that counts behind the options, empty ones being
// dropped) into the sandbox. Returns the name the job writes to, or an empty text when there
// is none.
std::string confine(std::vector<std::string>& arguments, const Sandbox& sandbox) {
  const JobOptions options = takeJobOptions(CommandLine(arguments));
  const std::size_t optionCount =
      CommandLine(arguments).paramCount() - options.arguments.paramCount();
  std::size_t counted = 0;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (!arguments[i].empty() && ++counted == optionCount + 3) {
      std::replace(arguments[i].begin(), arguments[i].end(), '/', '_');
      arguments[i] = sandbox.path() + "/" + arguments[i];
      return arguments[i];
    }
  }
  return {};
}

int numberOr(const std::string& argument, int fallback, int low, int high) {
  const std::optional<std::int32_t> number =
      argument.empty() ? std::nullopt : tryStrToInt(argument);
  return std::clamp(number.value_or(fallback), low, high);
}

bool isLargePicture(const CommandLine& args) {
  const std::string orientation = asciiLowerCase(args.paramStr(4));
  const std::string name = asciiLowerCase(args.paramStr(3));
  if ((name.find(".jpg") == std::string::npos && name.find(".png") == std::string::npos) ||
      (orientation != "h" && orientation != "v")) {
    return false;
  }
  const std::int64_t width = numberOr(args.paramStr(5), 220, 3, 9999);
  const std::int64_t height = numberOr(args.paramStr(6), 1, 1, 9999);
  return width * height > kMaxPixels;
}

bool startsAndEndsWith(const std::string& file, std::string_view start, std::string_view end) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error || size < start.size() + end.size()) {
    return false;
  }
  std::string content(size, '\0');
  std::FILE* stream = std::fopen(file.c_str(), "rb");
  if (stream == nullptr) {
    return false;
  }
  const bool read = std::fread(content.data(), 1, content.size(), stream) == content.size();
  std::fclose(stream);
  return read && content.starts_with(start) && content.ends_with(end);
}

void checkJob(const RecordedMessages& messages, const Sandbox& sandbox, const std::string& file,
              BatchJob batchMode, bool png) {
  require(batchMode != BatchJob::None, "a job without a batch mode");
  require(messages.errorBoxes.empty(), "a job shows the error box");
  require(messages.questions == 0, "a job asks a question");
  require(messages.reports.size() <= 1, "a job reports more than one error");
  const std::vector<std::string> entries = sandbox.entries();
  if (!messages.reports.empty()) {
    require(!messages.reports.front().empty(), "an empty error report");
    require(entries.empty(), "a failed job leaves a file");
    return;
  }
  require(entries.size() == 1 && sandbox.path() + "/" + entries.front() == file,
          "a job that succeeded leaves other than exactly its file");
  if (batchMode == BatchJob::Picture && png) {
    require(startsAndEndsWith(file, "\x89PNG\r\n\x1A\n", std::string_view("IEND\xAE\x42\x60\x82")),
            "the picture is no complete PNG file");
  } else if (batchMode == BatchJob::Picture) {
    require(startsAndEndsWith(file, "\xFF\xD8", "\xFF\xD9"),
            "the picture is no complete JPEG file");
  } else if (batchMode == BatchJob::Script) {
    require(startsAndEndsWith(file, "// ", "\r\n"), "the script is no complete file");
  } else {
    require(startsAndEndsWith(file, ".", "}\n"), "the stylesheet is no complete file");
  }
}

int examine(std::string_view input) {
  const Sandbox sandbox;
  std::vector<std::string> arguments = splitAtZeros(input);
  const std::string file = confine(arguments, sandbox);
  const CommandLine args(arguments);
  const JobOptions options = takeJobOptions(args);
  const bool job = formsJob(args);
  if (job && isLargePicture(options.arguments)) {
    return -1;
  }

  RecordedMessages messages;
  Application application(messages, args);
  application.setTitle("Tintaro - Farbverlaufsrechner");
  // A job never changes the settings; a settings file in the sandbox would show it did.
  application.setSettingsFile(sandbox.path() + "/Tintaro.reg");
  TCalc calc(application);
  const CommandLineOutcome outcome = examineCommandLine(calc);

  if (args.paramStr(1).empty()) {
    require(outcome == CommandLineOutcome::NoArguments, "no arguments, but not NoArguments");
    require(messages.errorBoxes.empty() && messages.reports.empty(), "no arguments, but a message");
    require(calc.BatchMode == BatchJob::None, "no arguments, but a job");
    require(sandbox.entries().empty(), "no arguments, but a file written");
  } else if (job) {
    require(outcome == CommandLineOutcome::JobPerformed, "a job is not performed");
    checkJob(messages, sandbox, file, calc.BatchMode,
             calc.SavePictureDialog1.filterIndex() == kPngFilterIndex);
  } else {
    require(outcome == CommandLineOutcome::UsageShown, "no job, but no usage message");
    // A wrong option, or --smooth or --dither where they do not fit, is named above the command
    // line's usage; other options that form no job bring that usage under the verdict; anything
    // else brings the window's usage box.
    const std::string refusal =
        options.error.empty() ? pictureModeMismatch(options) : options.error;
    const std::string usage = !options.given     ? std::string(kUsageMessage)
                              : !refusal.empty() ? std::string(kCommandLineUsage)
                                                 : std::string(kInvalidParameters) + "\n\n" +
                                                       std::string(kCommandLineUsage);
    require(messages.errorBoxes.size() == 1 && messages.errorBoxes.front() == usage,
            "no job, but other than exactly the usage message");
    require(refusal.empty() ? messages.reports.empty()
                            : messages.reports == std::vector<std::string>{refusal},
            "no job, but other than the wrong option reported");
    require(calc.BatchMode == BatchJob::None, "no job, but a batch mode");
    require(sandbox.entries().empty(), "no job, but a file written");
  }
  return 0;
}

}  // namespace
}  // namespace tintaro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tintaro::fuzz::runChecks([&] {
    return tintaro::fuzz::examine(std::string_view(reinterpret_cast<const char*>(data), size));
  });
}
