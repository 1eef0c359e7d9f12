/*
 * Checks a screenshot step's path when the scenario is read, then captures to it when the step
 * runs.
 */
#include "app/ScreenshotStep.h"

#include <filesystem>

#include "platform/capture/ScreenCapture.h"

namespace {

using nlohmann::json;

std::string Check(const json& value) {
  // The type test must come first: get<std::string>() throws on any other JSON type.
  if (!value.is_string() || value.get<std::string>().empty())
    return "needs the PNG file's path as a string";
  return "";
}

bool Run(StepContext& context, const json& value) {
  // Made absolute so that a failure names the full path.
  const std::filesystem::path path = std::filesystem::absolute(value.get<std::string>());
  if (!eng::ScreenCapture::Capture(path))
    return context.fail("cannot write the screenshot '" + path.string() +
                        "' (screenshots need a windowed run)");
  return true;
}

}  // namespace

StepKind ScreenshotStep() {
  return StepKind{"screenshot", TextCheck(Check), Run};
}
