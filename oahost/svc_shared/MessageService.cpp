// svc_shared: the message box. Each code has the host's text, icon and buttons; a code the host
// does not know is shown as the code itself.
#include <cstdint>
#include <string>

#include "host/Imports.h"
#include "oahost/core/Service.h"
#include "oahost/svc_shared/ConnectionCache.h"
#include "oahost/testing/Testing.h"
#include "toolkit/Application.h"
#include "toolkit/MessageBox.h"

using namespace oahost;

namespace {

// The answer modules rely on: 6 means the user declined.
constexpr std::int32_t kDeclined = 6;
constexpr std::int32_t kAccepted = 1;

int iconStyle(const std::string& icon) {
  if (icon == "question") return toolkit::mb::kIconQuestion;
  if (icon == "warning") return toolkit::mb::kIconWarning;
  if (icon == "error") return toolkit::mb::kIconError;
  return toolkit::mb::kIconInformation;
}

int buttonStyle(const std::string& buttons) {
  if (buttons == "yesno") return toolkit::mb::kYesNo;
  if (buttons == "okcancel") return toolkit::mb::kOkCancel;
  return toolkit::mb::kOk;
}

// Yes/No and OK/Cancel boxes are confirmations: No or Cancel (or closing the box) answers 6,
// Yes or OK answers 1, because modules keep what they asked about on 6 and go on otherwise.
// A box with OK alone answers 1.
std::int32_t hostAnswer(int buttons, int toolkitAnswer) {
  if (buttons == toolkit::mb::kYesNo) return toolkitAnswer == toolkit::mb::kIdYes ? kAccepted : kDeclined;
  if (buttons == toolkit::mb::kOkCancel) return toolkitAnswer == toolkit::mb::kIdOk ? kAccepted : kDeclined;
  return kAccepted;
}

}  // namespace

std::int32_t 外部接口_信息框(VoteHandle mysql, const char* code, const char* extra) {
  std::string messageCode = utf8(code), extraText = utf8(extra);
  testing::record("外部接口_信息框", {decimal(mysql), messageCode, extraText});
  if (std::optional<std::int32_t> scripted = testing::takeMessageAnswer(messageCode)) return *scripted;

  std::string message = messageCode, icon = "information", buttons = "ok", title;
  if (MYSQL* connection = mysqlOf(mysql)) {
    if (std::optional<shared::Message> known = shared::message(connection, messageCode)) {
      message = known->text;
      icon = known->icon;
      buttons = known->buttons;
    }
    title = shared::title(connection, "").value_or("");
  }
  if (!extraText.empty()) message += "\n" + extraText;
  if (title.empty()) title = "提示";
  int buttonSet = buttonStyle(buttons);
  toolkit::ApplicationScope application;
  return hostAnswer(buttonSet, toolkit::messageBox(message, title, buttonSet | iconStyle(icon)));
}
