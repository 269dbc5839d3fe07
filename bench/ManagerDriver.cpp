/*
 * Measures the module by opening its manager window and working the controls from inside the
 * window-shown hook. open() installs that hook, runs the caller's steps while the window exists,
 * then destroys the window. Steps that need the editor set a second callback, which the same hook
 * calls, so they work only within open(). Each measurement prepares first, times one action and
 * the repaint after it, and checks the result once the meter has stopped. Failures inside a hook
 * are stored and thrown again after the window has gone.
 */
#include "bench/ManagerDriver.h"

#include <chrono>
#include <exception>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "bench/Seed.h"
#include "bench/Sql.h"
#include "module/Exports.h"
#include "oahost/testing/Testing.h"
#include "text/Text.h"
#include "toolkit/Application.h"
#include "toolkit/Testing.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
using vote::testing::kEditorWindow;
using vote::testing::kManagerWindow;

// Throws, so inside a window callback it has to run under keepFailure().
void check(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error("the module did not do what was measured: " + what);
}

}  // namespace

// Counts from construction to stop(): wall time, the server's statement count on the
// connection and the host calls. The counts are read outside the timed span.
class ManagerDriver::Meter {
 public:
  // Members are initialised in the order of their declaration, and start_ comes after both counts.
  // Moving it ahead of them would put the statement query into the measured time.
  explicit Meter(MYSQL* connection)
      : connection_(connection),
        statements_(statementsSent(connection)),
        calls_(oahost::testing::callCount()),
        start_(Clock::now()) {}
  Clock::time_point started() const { return start_; }
  // The answer stands: what follows is the repaint, until no event is left.
  void answered() { answered_ = Clock::now(); }
  Cost stop() {
    const Clock::time_point end = Clock::now();
    // Without a call to answered() the whole span counts as the answer and the repaint as 0.
    if (answered_ == Clock::time_point()) answered_ = end;
    Cost cost;
    cost.millis = std::chrono::duration<double, std::milli>(answered_ - start_).count();
    cost.paintMillis = std::chrono::duration<double, std::milli>(end - answered_).count();
    cost.hostCalls = oahost::testing::callCount() - calls_;
    // Reading the counter is itself a statement: with five statements between the two readings the
    // difference is 6, and 5 are reported.
    cost.statements = statementsSent(connection_) - statements_ - 1;  // less the first asking
    return cost;
  }

 private:
  MYSQL* connection_;
  std::int64_t statements_, calls_;
  Clock::time_point start_, answered_;
};

// The handler answers each message box itself and keeps its text for the checks. It captures this,
// so it has to be removed before the object dies.
ManagerDriver::ManagerDriver(MYSQL* hostConnection) : connection_(hostConnection) {
  toolkit::testing::setMessageBoxHandler([this](const toolkit::testing::MessageBoxRequest& request) {
    lastMessage_ = request.text;
    return 1;
  });
}

void ManagerDriver::keepFailure(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
    // Later failures are dropped, as they may only follow from the first.
    if (!failure_) failure_ = std::current_exception();
  }
}

ManagerDriver::~ManagerDriver() {
  toolkit::testing::setWindowShownHook(nullptr);
  toolkit::testing::setMessageBoxHandler(nullptr);
}

Cost ManagerDriver::open(std::int64_t expectedEntries, const std::function<void()>& whileOpen) {
  const std::string employee = text::toGb18030(kEmployee), menu = text::toGb18030(kMenu);
  Cost cost;
  bool shown = false;
  std::optional<Meter> meter;
  // Captures the locals of this call by reference, which is why the hook is removed right after
  // the export returns. The editor branch is taken only while inEditor() has its callback set.
  toolkit::testing::setWindowShownHook([&](toolkit::Window& window) {
    if (window.name() == kEditorWindow && editorShown_) return editorShown_(window);
    if (window.name() != kManagerWindow || shown) return;
    shown = true;
    // The time of the answer ends here; processing the events that follow is counted as paint
    // time.
    meter->answered();
    toolkit::processEvents();
    cost = meter->stop();
    manager_.emplace(window);
    keepFailure([&] {
      const int entries = manager_->list().entryCount();
      check(entries == expectedEntries, "list of " + std::to_string(entries) + " entries");
      if (whileOpen) whileOpen();
    });
    // Dropped before the window it works on is destroyed, and outside keepFailure(), so that a
    // failed step closes the window as well.
    manager_.reset();
    window.destroy();
  });
  // Set before the export runs, since the first paint may come at any moment inside it.
  firstPaint_.watch(kManagerWindow);
  // Started last, so the text conversion and the hook set-up are not measured.
  meter.emplace(connection_);
  外部接口_投票管理(reinterpret_cast<VoteHandle>(connection_), employee.c_str(), menu.c_str());
  toolkit::testing::setWindowShownHook(nullptr);
  // The exchange empties failure_, so a later open() does not report the same failure again.
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  check(shown, "no manager window");
  check(firstPaint_.seen().has_value(), "the manager window was never painted");
  cost.firstPaintMillis = std::chrono::duration<double, std::milli>(*firstPaint_.seen() - meter->started()).count();
  toolkit::processEvents();
  return cost;
}

Cost ManagerDriver::inEditor(const std::string& toolBarCaption, const std::function<void(toolkit::Window&)>& prepare,
                             const std::string& button, const std::string& expectedMessage) {
  Cost cost;
  bool shown = false;
  // Runs from the window-shown hook while the tool bar button is being pressed. The preparation
  // comes before the meter, so only the click and its repaint are measured.
  editorShown_ = [&](toolkit::Window& editor) {
    shown = true;
    keepFailure([&] {
      prepare(editor);
      auto* target = editor.findAs<toolkit::ImageButton>(button);
      check(target != nullptr, "no button " + button);
      // A message left from an earlier step could otherwise pass the check below.
      lastMessage_.clear();
      Meter meter(connection_);
      target->click();
      meter.answered();
      toolkit::processEvents();
      cost = meter.stop();
      check(lastMessage_ == expectedMessage, button + " answered '" + lastMessage_ + "'");
    });
    editor.destroy();
  };
  manager_->press(toolBarButton(toolBarCaption));
  // The callback refers to locals of this call and must not stay set after it.
  editorShown_ = nullptr;
  toolkit::processEvents();
  // failure_ stays set on purpose of the nesting: the keepFailure() in open() catches this throw,
  // keeps the first failure, and open() clears it when throwing it on.
  if (failure_) std::rethrow_exception(failure_);
  check(shown, "no editor window after " + toolBarCaption);
  return cost;
}

Cost ManagerDriver::publish(const std::string& departmentIds, const std::string& title) {
  return inEditor(
      "发起投票",
      [&](toolkit::Window& window) {
        const vote::testing::EditorDriver editor(window);
        editor.chooseDepartments(departmentIds);
        editor.setTitle(title);
        editor.box(vote::testing::kContentBox).setText("请各部门在本周内投票。");
        std::vector<std::string> options;
        // Row 0 is the heading, so a grid of five rows gets 方案1 to 方案4, the same texts
        // floor::publish() stores.
        for (int row = 1; row < editor.options().rowCount(); ++row) options.push_back("方案" + std::to_string(row));
        editor.setOptionTexts(options);
      },
      vote::testing::kPublishButton, "投票已发表，接收人已收到通知。");
}

Cost ManagerDriver::save(std::int32_t ballot, const std::string& firstOption) {
  // The edit button works on the selected ballot, so the selection comes first.
  selectUnmeasured(ballot);
  return inEditor(
      "编辑投票",
      [&](toolkit::Window& window) {
        const vote::testing::EditorDriver editor(window);
        check(editor.options().rowCount() == kOptionsPerBallot + 1, "options of the edited ballot");
        editor.setOptionTexts({firstOption});
      },
      vote::testing::kSaveButton, "保存成功。");
}

int ManagerDriver::entryOf(std::int32_t ballot) {
  const int entry = manager_->entryOf(ballot);
  check(entry >= 0, "ballot " + std::to_string(ballot) + " not listed");
  return entry;
}

int ManagerDriver::toolBarButton(const std::string& caption) {
  const int button = manager_->buttonWithCaption(caption);
  if (button < 0) throw std::runtime_error("no tool bar button " + caption);
  return button;
}

Cost ManagerDriver::select(std::int32_t ballot) {
  toolkit::ListView& list = manager_->list();
  const int entry = entryOf(ballot);
  // Clears a selection already on this entry, so that the measured call really changes it.
  if (list.selectedIndex() == entry) list.select(-1);
  Meter meter(connection_);
  list.select(entry);
  meter.answered();
  toolkit::processEvents();
  const Cost cost = meter.stop();
  const toolkit::Grid& grid = manager_->grid();
  // Expects the first option's seeded text, so the ballot must not have had that option renamed.
  check(grid.rowCount() == kOptionsPerBallot + 1 && grid.cellText(1, 2) == "选项1",
        "details of " + std::to_string(ballot));
  return cost;
}

void ManagerDriver::selectUnmeasured(std::int32_t ballot) {
  check(manager_->selectBallot(ballot), "ballot " + std::to_string(ballot) + " not listed");
  // Drains the repaint here, so that it does not fall into the next measurement.
  toolkit::processEvents();
}

Cost ManagerDriver::vote(std::int32_t ballot, int option) {
  selectUnmeasured(ballot);
  manager_->tick(option);
  // Option numbers start at 1 and match the grid rows below the heading, so the option serves as
  // the row.
  check(manager_->grid().isChecked(option, 0), "tick of option " + std::to_string(option));
  const int button = toolBarButton("投票");
  lastMessage_.clear();
  Meter meter(connection_);
  manager_->press(button);
  meter.answered();
  toolkit::processEvents();
  const Cost cost = meter.stop();
  check(lastMessage_ == "投票成功，谢谢您的参与！", "vote answered '" + lastMessage_ + "'");
  return cost;
}

Cost ManagerDriver::tally(std::int32_t ballot, const std::string& expectedFirstCount) {
  selectUnmeasured(ballot);
  const int button = toolBarButton("查看投票");
  // Longer than the host keeps a name or the clock, so every tally starts as a first one does.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  Meter meter(connection_);
  manager_->press(button);
  meter.answered();
  toolkit::processEvents();
  const Cost cost = meter.stop();
  // Looked up after the meter has stopped, which keeps the search out of the cost.
  toolkit::Window* tally = vote::testing::openWindow(vote::testing::kTallyWindow);
  check(tally != nullptr, "no tally window");
  auto* grid = tally->findAs<toolkit::Grid>(vote::testing::kTallyGrid);
  check(grid->rowCount() == kOptionsPerBallot + 1 && grid->cellText(1, 2) == expectedFirstCount,
        "tally count " + grid->cellText(1, 2));
  // A long text shows that the voters' names were joined, not merely counted.
  check(grid->cellText(1, 3).size() > 50000, "tally names");
  // Closes the window and drains its events, so the next step starts without them.
  tally->destroy();
  toolkit::processEvents();
  return cost;
}

}  // namespace bench
