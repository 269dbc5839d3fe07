// Drives the module as a host and a user do: the manager window opened through the export on
// the host's connection, then its list, grid and tool bar worked by name. Each step returns
// what it cost: the time until the window shows the answer, the statements the server counted
// on the host's connection and the host service calls the module made.
#pragma once

#include <mysql.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "bench/FirstPaint.h"
#include "bench/Report.h"
#include "tests/support/ManagerDriver.h"
#include "toolkit/Controls.h"

namespace bench {

class ManagerDriver {
 public:
  explicit ManagerDriver(MYSQL* hostConnection);
  ~ManagerDriver();
  ManagerDriver(const ManagerDriver&) = delete;
  ManagerDriver& operator=(const ManagerDriver&) = delete;

  // Opens the window through 外部接口_投票管理 and measures until its list is filled and shown,
  // and until its first paint; then runs whileOpen (if any) and closes the window.
  // expectedEntries checks the list.
  Cost open(std::int64_t expectedEntries, const std::function<void()>& whileOpen = {});

  // While the window is open:
  Cost select(std::int32_t ballot);
  // Selects the ballot and ticks the option unmeasured, then measures the click on "投票".
  Cost vote(std::int32_t ballot, int option);
  // Selects the ballot unmeasured, then measures "查看投票" until the tally window shows it.
  Cost tally(std::int32_t ballot, const std::string& expectedFirstCount);
  // "发起投票", then unmeasured in the editor: every department of departmentIds (the
  // chooser's answer), the title, a content and four options; measured: "发表" until the host
  // has said it is published. The list is loaded again when the editor closes.
  Cost publish(const std::string& departmentIds, const std::string& title);
  // Selects the ballot, "编辑投票", a new text for its first option unmeasured; measured: "编辑"
  // until the host has said it is saved.
  Cost save(std::int32_t ballot, const std::string& firstOption);

 private:
  class Meter;
  void selectUnmeasured(std::int32_t ballot);
  int entryOf(std::int32_t ballot);
  int toolBarButton(const std::string& caption);
  // Opens the editor from the tool bar, prepares it, measures the click on button and closes it.
  Cost inEditor(const std::string& toolBarCaption, const std::function<void(toolkit::Window&)>& prepare,
                const std::string& button, const std::string& expectedMessage);

  // Runs a step inside a window, where the toolkit and the export would swallow what it
  // throws; the first failure is kept and thrown again once the window has closed.
  void keepFailure(const std::function<void()>& step);

  MYSQL* connection_;
  std::optional<vote::testing::ManagerDriver> manager_;  // while the window is open
  std::exception_ptr failure_;
  std::string lastMessage_;
  std::function<void(toolkit::Window&)> editorShown_;
  FirstPaint firstPaint_;
};

}  // namespace bench
